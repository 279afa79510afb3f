#pragma once

#include "platform/LaunchServices.h"

// Applications for a file from its content type, as GIO's registry of desktop entries has
// them.
class GioLaunchServices : public LaunchServices
{
public:
    QString defaultApplicationForFile(const QString& path) const override;
    QStringList applicationsForFile(const QString& path) const override;
    bool canOpenFile(const QString& applicationPath, const QString& path) const override;

    // The content type GIO sees for the file (sniffed, else guessed from the name).
    static QString contentType(const QString& path);
};
