#include "foundation/DesktopEntryDirectories.h"

#include "foundation/DesktopEntryReader.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QStandardPaths>

QStringList DesktopEntryDirectories::applicationDirectories()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QList<DesktopEntry> DesktopEntryDirectories::entries(
    const QStringList& applicationDirectories, const QStringList& localeKeys)
{
    QSet<QString> seenIds;
    QList<DesktopEntry> result;
    for (const QString& directory : applicationDirectories) {
        const QDir root(directory);
        QDirIterator files(directory, { QStringLiteral("*.desktop") }, QDir::Files,
            QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        QStringList paths;
        while (files.hasNext())
            paths << files.next();
        paths.sort(); // the same answer whatever order the file system lists
        for (const QString& path : std::as_const(paths)) {
            QString id = root.relativeFilePath(path);
            id.replace(u'/', u'-');
            if (seenIds.contains(id))
                continue;
            std::optional<DesktopEntry> entry = DesktopEntryReader::read(path, localeKeys);
            if (!entry)
                continue;
            seenIds.insert(id);
            entry->id = id;
            result.append(std::move(*entry));
        }
    }
    return result;
}
