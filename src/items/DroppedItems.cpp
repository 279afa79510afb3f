#include "items/DroppedItems.h"

#include "items/AppMenuItem.h"
#include "items/FileMenuItem.h"

bool DroppedItems::isApplicationPath(const QString& path)
{
    // ".app" anywhere in the path, as bundles nest their contents; ".desktop" at the end, as
    // desktop entries are the applications of Linux desktops.
    return path.contains(QLatin1String(".app")) || path.endsWith(QLatin1String(".desktop"));
}

MenuItemPtr DroppedItems::itemForPath(const QString& path)
{
    if (isApplicationPath(path))
        return std::make_shared<AppMenuItem>(path);
    return std::make_shared<FileMenuItem>(path);
}
