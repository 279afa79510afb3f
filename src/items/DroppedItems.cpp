#include "items/DroppedItems.h"

#include "foundation/FileNames.h"
#include "foundation/Log.h"
#include "items/AppMenuItem.h"
#include "items/FileMenuItem.h"
#include "platform/LauncherTrust.h"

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
    // A launcher from a download or an attachment runs whatever its Exec says: only one the
    // user marked as a program is offered as an application.
    const bool launcher = path.endsWith(QLatin1String(".desktop"));
    if (launcher && !LauncherTrust::instance()->isTrusted(path)) {
        ORVEX_LOG() << "the dropped launcher" << path
                    << "is outside the application folders and not marked as a program:"
                    << "kept as a file";
        return std::make_shared<FileMenuItem>(path);
    }
    if (isApplicationPath(path))
        return std::make_shared<AppMenuItem>(path);
    return std::make_shared<FileMenuItem>(path);
}
