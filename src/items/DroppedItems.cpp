/*
 * Sorts a path into application or file by its name and what is on disk, then builds the matching
 * item.
 */
#include "items/DroppedItems.h"

#include "items/AppMenuItem.h"
#include "items/FileMenuItem.h"

#include <QDir>
#include <QFileInfo>

bool DroppedItems::isApplicationPath(const QString& path)
{
    if (path.isEmpty())
        return false;
    // "Foo.app/" names the directory Foo.app; QFileInfo would see an empty name.
    const QFileInfo info(QDir::cleanPath(path));
    const QString name = info.fileName();
    // Directories are settled here, so a folder named "x.desktop" counts as an application only if
    // it holds an executable AppRun.
    if (info.isDir()) {
        const QFileInfo appRun(info.absoluteFilePath() + QStringLiteral("/AppRun"));
        return name.endsWith(QLatin1String(".app")) || (appRun.isFile() && appRun.isExecutable());
    }
    // The suffix is enough: the entry need not be executable.
    if (name.endsWith(QLatin1String(".desktop")))
        return true;
    return info.isFile() && info.isExecutable()
        && name.endsWith(QLatin1String(".AppImage"), Qt::CaseInsensitive);
}

MenuItemPtr DroppedItems::itemForPath(const QString& path)
{
    if (isApplicationPath(path))
        return std::make_shared<AppMenuItem>(path);
    return std::make_shared<FileMenuItem>(path);
}
