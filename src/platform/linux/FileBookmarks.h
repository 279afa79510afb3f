#pragma once

#include "platform/Bookmarks.h"
#include "platform/linux/FileIdentitySearch.h"

// Bookmarks as small property lists of the path and the file's identity (device, inode and
// birth time, FileIdentity). A path that still exists resolves to itself (stale when another
// file now stands there); a path that has gone resolves to wherever the same file is found
// nearby on its device (stale, so the caller renews it). Nothing guards file access here, so
// access always succeeds.
class FileBookmarks : public Bookmarks
{
public:
    QByteArray createBookmark(const QString& path, QString* error = nullptr) override;
    std::optional<QString> resolveBookmark(
        const QByteArray& data, bool* isStale = nullptr, QString* error = nullptr) override;
    bool startAccessing(const QString& path) override;
    void stopAccessing(const QString& path) override;

private:
    FileIdentitySearch m_search;
};
