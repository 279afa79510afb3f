#pragma once

#include "platform/linux/FileIdentity.h"

#include <QHash>
#include <QString>

#include <optional>

// Finds a file again by its device and inode after its path has gone: renamed, or moved
// nearby. Linux has no way from an inode to a path for an ordinary user, so this looks round
// where the file was: the nearest folder of its old path that still exists and is on the
// same device, then up to two folders above it (never above the home folder it was in), a
// few levels deep, skipping hidden folders (the trash among them), within a fixed budget of
// entries. A file whose volume is away is not looked for at all, and a search that failed is
// not made again until the folder it started in changes: the list is read at every showing of
// the ring.
class FileIdentitySearch
{
public:
    static constexpr int kEntryBudget = 5000;
    static constexpr int kDepth = 3;
    static constexpr int kLevelsUp = 2;

    std::optional<QString> find(const QString& lostPath, const FileIdentity& identity);

private:
    struct Miss
    {
        QString folder;
        qint64 changedNs = 0;
    };
    QHash<QString, Miss> m_misses; // by lost path and identity
};
