#include "controllers/ContextMenuEntries.h"

#include "foundation/StoredNames.h"
#include "items/CoreMenuItem.h"
#include "items/RunningAppMenuItem.h"

std::optional<ContextMenuEntries> ContextMenuEntries::forItem(
    const MenuItem& item, const QStringList& openWithAppPaths, bool toolkitAvailable)
{
    if (dynamic_cast<const CoreMenuItem*>(&item) && item.name() == StoredNames::kFileManagerRole)
        return std::nullopt;
    const bool runningApplication = dynamic_cast<const RunningAppMenuItem*>(&item) != nullptr;
    ContextMenuEntries entries;
    entries.openWith = !openWithAppPaths.isEmpty();
    // Editing is offered only once the item's editor is at hand, never as an entry that
    // does nothing.
    entries.edit = item.canEdit() && item.canStartEditing();
    entries.rename = item.canRename();
    entries.ungroup = !item.subitems().isEmpty();
    entries.quit = item.canQuit() && toolkitAvailable;
    entries.remove = !runningApplication;
    entries.keep = runningApplication;
    return entries;
}

// Leaves ungroup and keep at their default of false.
ContextMenuEntries ContextMenuEntries::forSubitem(
    const MenuItem& item, const QStringList& openWithAppPaths, bool toolkitAvailable)
{
    ContextMenuEntries entries;
    entries.openWith = !openWithAppPaths.isEmpty();
    entries.edit = item.canEdit() && item.canStartEditing();
    entries.rename = item.canRename();
    entries.quit = item.canQuit() && toolkitAvailable;
    entries.remove = dynamic_cast<const RunningAppMenuItem*>(&item) == nullptr;
    return entries;
}
