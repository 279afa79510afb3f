#pragma once

#include "foundation/DesktopEntry.h"

#include <QList>
#include <QStringList>

// The desktop entries of the XDG data directories as desktop menus and GIO see them: each
// entry's id is its path below applications/ with '/' turned into '-', and an id found in a
// directory of higher precedence hides the same id further down, whatever the entry says
// (a Hidden entry hides a lower one and is itself left to the caller to drop). A file that
// cannot be read hides nothing.
class DesktopEntryDirectories
{
public:
    // "$XDG_DATA_HOME/applications" first, then those of $XDG_DATA_DIRS in order.
    static QStringList applicationDirectories();

    // Every entry that counts, of any type, in precedence order and within a directory by path.
    static QList<DesktopEntry> entries(
        const QStringList& applicationDirectories, const QStringList& localeKeys);
};
