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
        Bookmarks::instance()->startAccessing(m_path);
    }
    ~ScopedFileAccess() { Bookmarks::instance()->stopAccessing(m_path); }
    ScopedFileAccess(const ScopedFileAccess&) = delete;
    ScopedFileAccess& operator=(const ScopedFileAccess&) = delete;

private:
    QString m_path;
};
