#pragma once

#include "items/MenuItem.h"

// The item a path dropped on the ring or chosen in a panel becomes. An application is a
// desktop entry (a file ending in ".desktop"), a directory whose name ends in ".app", an
// AppDir (a directory holding an executable "AppRun") or an executable AppImage (a file ending
// in ".AppImage", in any case); every other path is a file or folder. A name that merely
// contains ".app" ("my.appointments.pdf", "~/.appdata/notes") is a file.
class DroppedItems
{
public:
    // Looks at the file system: whether the path is a directory and what is executable.
    static bool isApplicationPath(const QString& path);
    static MenuItemPtr itemForPath(const QString& path);
};
