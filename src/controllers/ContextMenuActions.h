#pragma once

#include "items/MenuItem.h"

#include <QStringList>

#include <chrono>
#include <optional>

class RingMenuHost;

// What the entries of a ring's context menus do to the item they were opened on (the target)
// and to the ring's items. Every change is written at once. An action that no longer
// finds its target in the list (the list changed while the menu or a dialog was open) does
// nothing. Hiding the ring is refused while a dialog or an editor of an action is open.
class ContextMenuActions
{
public:
    explicit ContextMenuActions(RingMenuHost& host);

    MenuItemPtr target() const { return m_target; }
    // None for a right click beside the items where no item stands: new items then go last.
    void setTarget(MenuItemPtr target) { m_target = std::move(target); }
    // The candidate applications the "Open With..." entries were made from, in their order.
    void setOpenWithAppPaths(const QStringList& paths) { m_openWithAppPaths = paths; }

    void openWith(int index);
    void edit();
    void rename();
    void ungroupCollection();
    void quitApp();
    void remove();
    void keepApp();
    void newCollection();
    void newScript();

    // Whether one of the actions holds the ring: a dialog or an editor is open, or closed
    // less than half a second ago (the click that closed it may still be on its way).
    bool holdsRing() const;
    static constexpr std::chrono::milliseconds kReleaseDelay { 500 };

private:
    // The target's position among the ring's items as they are now, kNotFound when it is
    // gone. A list read again meanwhile holds the target anew: it is then the one item that
    // stands for the same thing, if there is exactly one.
    qint64 currentPosition();
    // Asks for a name: empty when cancelled or left empty, none when the controller went
    // while the dialog was open (and this with it).
    std::optional<QString> askForName(
        const QString& message, const QString& button, const QString& placeholder);
    void insertNew(MenuItemPtr item);
    void changed();
    void holdRing(bool hold);

    RingMenuHost& m_host;
    MenuItemPtr m_target;
    QStringList m_openWithAppPaths;
    bool m_running = false;
    std::optional<std::chrono::steady_clock::time_point> m_releasedAt;
};
