#pragma once

#include <QStringList>

#include <optional>

class MenuItem;

// Which entries of the item context menu a right-clicked item gets, decided afresh at each
// right click from the item's own answers and whether the companion answers.
struct ContextMenuEntries
{
    bool openWith = false;
    bool edit = false;
    bool rename = false;
    bool ungroup = false;
    bool quit = false;
    bool remove = false;
    bool keep = false;

    bool operator==(const ContextMenuEntries&) const = default;

    // openWithAppPaths is what the item answered for its candidate applications, asked once
    // by the caller. Empty for the file manager's core item ("Finder"), which has no menu.
    static std::optional<ContextMenuEntries> forItem(
        const MenuItem& item, const QStringList& openWithAppPaths, bool toolkitAvailable);
    // A collection ring's reduced menu: "Open With...", "Edit", "Rename", "Quit Application"
    // and "Remove from Orvex" only, also for the file manager's item.
    static ContextMenuEntries forSubitem(
        const MenuItem& item, const QStringList& openWithAppPaths, bool toolkitAvailable);
};
