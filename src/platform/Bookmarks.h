#pragma once

#include "platform/PlatformService.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Bookmark data that finds a file again later. It records the path and the file's identity
// on disk; access calls exist for platforms that guard file access and succeed here.
class Bookmarks : public PlatformService<Bookmarks>
{
public:
    virtual ~Bookmarks() = default;

    // Empty, with *error set, when the file does not exist.
    virtual QByteArray createBookmark(const QString& path, QString* error = nullptr) = 0;
    // The path when the file still exists, or where the same file is now when its path has
    // gone. *isStale is set when the answer is not the path and file the bookmark was made
    // for, so the caller should make a fresh one.
    virtual std::optional<QString> resolveBookmark(
        const QByteArray& data, bool* isStale = nullptr, QString* error = nullptr)
        = 0;

    virtual bool startAccessing(const QString& path) = 0;
    virtual void stopAccessing(const QString& path) = 0;
};
