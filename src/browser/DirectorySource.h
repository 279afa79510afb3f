#pragma once

#include "browser/DirectoryEntry.h"

#include <functional>

// Where the folder browser's entries come from. read() runs on a worker thread and may take
// long (a slow or hung mount): it hands each visible entry to `take` as it finds it, stops
// early when `take` answers false, and answers an error text for the user, empty on success.
class DirectorySource
{
public:
    virtual ~DirectorySource() = default;
    virtual QString read(
        const QString& folder, const std::function<bool(const DirectoryEntry&)>& take) const = 0;
};
