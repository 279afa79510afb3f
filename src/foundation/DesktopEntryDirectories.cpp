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
        // Matched by suffix, not by a name filter: a filter is a wildcard pattern, and the
        // pattern engine would stay in memory after the ring's first showing.
        QDirIterator files(
            directory, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        QStringList paths;
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.endsWith(QLatin1String(".desktop")))
                paths << path;
        }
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
