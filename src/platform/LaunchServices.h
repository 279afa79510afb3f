#pragma once

#include "platform/PlatformService.h"

#include <QString>
#include <QStringList>

// Which applications open a file, by its content type. Applications are desktop entry paths.
class LaunchServices : public PlatformService<LaunchServices>
{
public:
    virtual ~LaunchServices() = default;

    // Empty when the file's type has no default application.
    virtual QString defaultApplicationForFile(const QString& path) const = 0;
    // Every application registered for the file's type, in the registry's order.
    virtual QStringList applicationsForFile(const QString& path) const = 0;
    // Whether the application takes files or URLs on its command line and declares the file's
    // type, or a type the file's type derives from, as one it opens.
    virtual bool canOpenFile(const QString& applicationPath, const QString& path) const = 0;
};
