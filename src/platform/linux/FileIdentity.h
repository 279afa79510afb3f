#pragma once

#include <QString>

#include <optional>

// What makes a file the same file on Linux: its device and inode, and its birth time where
// the file system records one. Inodes are reused soon after a file is deleted (ext4 hands the
// freed number to the next new file), so a recorded birth time tells a new file from the old.
struct FileIdentity
{
    qint64 device = 0;
    qint64 inode = 0;
    qint64 birthNs = 0; // 0 when unknown

    // Follows symbolic links. Empty, with *errorNumber set when given, when nothing is there.
    static std::optional<FileIdentity> of(const QString& path, int* errorNumber = nullptr);

    // Birth times count only when both sides know theirs.
    bool isSameFileAs(const FileIdentity& recorded) const
    {
        return device == recorded.device && inode == recorded.inode
            && (birthNs == 0 || recorded.birthNs == 0 || birthNs == recorded.birthNs);
    }
};
