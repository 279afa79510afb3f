#include "controllers/RunningAppMerge.h"

#include "items/ImageCache.h"
#include "items/MenuItemArray.h"
#include "items/RunningAppMenuItem.h"

#include <QFileInfo>
#include <QSet>

#include <set>

namespace {

// Only the merge colours running-application icons, so it knows whether the icon cache may
// hold coloured ones.
bool s_colouredIconsCached = false;

void dropCachedRunningAppIcons()
{
    ImageCache& cache = ImageCache::sharedCache();
    const QList<QString> keys = cache.keys();
    for (const QString& key : keys) {
        if (key.startsWith(QLatin1String("RunningAppMenuItem")))
            cache.removeImageForKey(key);
    }
    s_colouredIconsCached = false;
}

bool representedBy(const MenuItemArray& list, const RunningApplication& application)
{
    for (const MenuItemPtr& item : list) {
        if (item->offersRepresentsRunningApplication()
            && item->representsRunningApplication(application))
            return true;
    }
    return false;
}

} // namespace

bool RunningAppMerge::isBlacklisted(
    const RunningApplication& application, const QStringList& blacklist)
{
    // An application without a bundle path is never blacklisted, not even by an empty entry.
    const QString path = application.desktopEntryPath();
    return !path.isEmpty() && blacklist.contains(path);
}

bool RunningAppMerge::isFileManager(
    const RunningApplication& application, const QString& fileManagerPath)
{
    if (fileManagerPath.isEmpty())
        return false;
    if (application.desktopEntryPath() == fileManagerPath)
        return true;
    const QString id = application.desktopId();
    return !id.isEmpty() && id == QFileInfo(fileManagerPath).fileName();
}

bool RunningAppMerge::apply(
    MenuItemArray& list, const QList<RunningApplication>& running, const Settings& settings)
{
    // Measured against every running application, blacklisted ones included, so an item for
    // an application blacklisted while it runs stays until it quits.
    std::set<quint64> toRemove;
    for (quint64 i = 0; i < list.count(); ++i) {
        const auto* item
            = dynamic_cast<const RunningAppMenuItem*>(list.objectAtIndex(qint64(i)).get());
        if (!item)
            continue;
        bool stillRuns = false;
        for (const RunningApplication& application : running) {
            if (item->representsRunningApplication(application)) {
                stillRuns = true;
                break;
            }
        }
        if (!stillRuns)
            toRemove.insert(i);
    }
    list.removeObjectsAtIndexes(toRemove);

    // One item per application, as docks show them: the first process of each stands for
    // the rest (two xterms make one cell).
    QSet<QString> shown;
    for (const MenuItemPtr& item : list) {
        if (const auto* kept = dynamic_cast<const RunningAppMenuItem*>(item.get()))
            shown.insert(kept->app().applicationIdentity());
    }
    QList<RunningApplication> toAdd;
    for (const RunningApplication& application : running) {
        if (isBlacklisted(application, settings.blacklist) || representedBy(list, application)
            || shown.contains(application.applicationIdentity()))
            continue;
        if (application.activationPolicy() == RunningApplication::ActivationPolicy::Regular)
            shown.insert(application.applicationIdentity());
        toAdd << application;
    }

    const bool coloured = settings.runningAppsStyle == RunningAppsStyle::Colour;
    if (!coloured && s_colouredIconsCached && !toAdd.isEmpty())
        dropCachedRunningAppIcons();
    bool added = false;
    for (const RunningApplication& application : toAdd) {
        if (application.activationPolicy() != RunningApplication::ActivationPolicy::Regular)
            continue;
        if (isFileManager(application, settings.fileManagerPath))
            continue;
        if (settings.runningAppsStyle == RunningAppsStyle::Hidden)
            continue;
        // A new item comes desaturated, from the cache when it holds the icon; preparing it
        // again for the same look costs milliseconds per application and every showing.
        auto item = std::make_shared<RunningAppMenuItem>(application);
        if (coloured) {
            item->setRenderColored(true);
            s_colouredIconsCached = true;
        }
        list.addObject(std::move(item));
        added = true;
    }
    return added || !toRemove.empty();
}
