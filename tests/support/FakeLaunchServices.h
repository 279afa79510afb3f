/*
 * Answers launch service queries from three tables that a test fills directly; a path or
 * application with no entry yields an empty string, an empty list or false.
 */
#pragma once

#include "platform/LaunchServices.h"

#include <QHash>

// Applications for files, as a test sets them.
class FakeLaunchServices : public LaunchServices
{
public:
    QString defaultApplicationForFile(const QString& path) const override
    {
        return defaults.value(path);
    }
    QStringList applicationsForFile(const QString& path) const override
    {
        return applications.value(path);
    }

    // Reads only opens, so an application listed in applications still opens nothing until it is
    // entered there too.
    bool canOpenFile(const QString& applicationPath, const QString& path) const override
    {
        return opens.value(applicationPath).contains(path);
    }

    QHash<QString, QString> defaults;
    QHash<QString, QStringList> applications;
    // The files each application opens.
    QHash<QString, QStringList> opens;
};
