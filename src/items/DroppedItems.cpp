#include "items/DroppedItems.h"

#include "foundation/FileNames.h"
#include "items/AppMenuItem.h"
#include "items/FileMenuItem.h"

#include <QDir>
#include <QFileInfo>

bool DroppedItems::isApplicationPath(const QString& path)
{
    if (path.isEmpty())
        return false;
    // "Foo.app/" names the directory Foo.app; QFileInfo would see an empty name.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString name = QFileInfo(clean).fileName();
    if (FileNames::isDirectory(clean)) {
        const QString appRun = clean + QStringLiteral("/AppRun");
        return name.endsWith(QLatin1String(".app"))
            || (FileNames::isFile(appRun) && FileNames::isExecutable(appRun));
    }
    if (name.endsWith(QLatin1String(".desktop")))
        return true;
    return FileNames::isFile(clean) && FileNames::isExecutable(clean)
        && name.endsWith(QLatin1String(".AppImage"), Qt::CaseInsensitive);
}

MenuItemPtr DroppedItems::itemForPath(const QString& path)
{
    if (isApplicationPath(path))
        return std::make_shared<AppMenuItem>(path);
    return std::make_shared<FileMenuItem>(path);
}
