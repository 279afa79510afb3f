#pragma once

#include "platform/Bookmarks.h"

#include <QString>

// Access to a bookmarked path for the lifetime of the object.
class ScopedFileAccess
{
public:
    explicit ScopedFileAccess(const QString& path)
        : m_path(path)
    {
        if (Bookmarks* bookmarks = Bookmarks::instance())
            bookmarks->startAccessing(m_path);
    }
    ~ScopedFileAccess()
    {
        if (Bookmarks* bookmarks = Bookmarks::instance())
            bookmarks->stopAccessing(m_path);
    }
    ScopedFileAccess(const ScopedFileAccess&) = delete;
    ScopedFileAccess& operator=(const ScopedFileAccess&) = delete;

private:
    QString m_path;
};
