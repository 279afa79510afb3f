#pragma once

#include "platform/Bookmarks.h"

// Bookmarks as small property lists of the path and the file's device and inode. Nothing
// guards file access here, so access always succeeds.
class FileBookmarks : public Bookmarks
{
public:
    QByteArray createBookmark(const QString& path, QString* error = nullptr) override;
    std::optional<QString> resolveBookmark(
        const QByteArray& data, bool* isStale = nullptr, QString* error = nullptr) override;
    bool startAccessing(const QString& path) override;
    void stopAccessing(const QString& path) override;
};
