#pragma once

#include "items/MenuItem.h"

// The item a path dropped on the ring or chosen in a panel becomes: an application for an
// application bundle or a desktop entry, a file or folder for anything else.
class DroppedItems
{
public:
    static bool isApplicationPath(const QString& path);
    static MenuItemPtr itemForPath(const QString& path);
};
