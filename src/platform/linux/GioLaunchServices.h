#pragma once

#include "platform/LaunchServices.h"

#include <QDateTime>
#include <QHash>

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

private:
    struct OpenedTypes
    {
        QDateTime changed;
        QList<QByteArray> types; // empty when the entry takes no file
    };
    // What an application's entry opens, read again only when the entry changes: a drag asks
    // for every dragged file.
    const QList<QByteArray>& openedTypes(const QString& entry) const;

    mutable QHash<QString, OpenedTypes> m_openedTypes;
};
