#pragma once

#include "browser/DirectorySource.h"

// A folder on a local or mounted file system. Hidden entries (a name starting with a dot, or
// listed in the folder's ".hidden" file) are left out. A symbolic link counts as what it
// points to; a broken one, or a loop, as a file.
class LocalDirectorySource : public DirectorySource
{
public:
    QString read(const QString& folder,
        const std::function<bool(const DirectoryEntry&)>& take) const override;
};
