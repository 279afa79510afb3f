#pragma once

#include "controllers/ContextMenuActions.h"
#include "controllers/RingRole.h"
#include "items/MenuItem.h"

#include <QObject>
#include <QPoint>

#include <chrono>
#include <memory>

class QAction;
class QMenu;
class RingMenuHost;

// A ring's context menus, built once per controller: the item menu (with its "Open With..."
// submenu, filled afresh at each right click) and, on the main ring, the menu for a right
// click beside the items. A collection ring's item menu is the reduced one: no "Ungroup
// Collection", no "Keep in Orvex", and nothing beside the items. It keeps the item the open menu
// acts on and whether the item menu is open or closed less than half a second ago, during which a
// right click only closes it.
class RingContextMenus : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kItemMenuCloseDelay { 500 };

    // newScriptOffered: whether the companion answered when the ring was made. A collection
    // ring has the reduced item menu and none beside its items.
    RingContextMenus(
        RingMenuHost& host, bool newScriptOffered, RingRole::Kind ring = RingRole::Kind::Main);
    ~RingContextMenus() override;

    // Right click on the item at position, and beside the items at the spot the ring view
    // assigns to position. globalPosition is where the menu pops up.
    void rightClickItem(qint64 position, QPoint globalPosition);
    void rightClickOutside(qint64 position, QPoint globalPosition);

    bool itemMenuVisible() const { return m_itemMenuVisible; }
    // While a menu is open, closed a moment ago, or one of its actions runs: the ring must
    // stay, also when the pointer is beyond its frame over the menu.
    bool holdsRing() const;
    MenuItemPtr targetMenuItem() const { return m_target; }

    QMenu* itemMenu() const { return m_itemMenu.get(); }
    QMenu* openWithItemMenu() const { return m_openWithItemMenu.get(); }
    // None on a collection ring.
    QMenu* outsideItemMenu() const { return m_outsideItemMenu.get(); }
    ContextMenuActions& actions() { return m_actions; }

private:
    void buildItemMenu();
    void buildOutsideItemMenu(bool newScriptOffered);
    QAction* addEntry(QMenu* menu, const QString& title, void (ContextMenuActions::*action)());
    void rebuildOpenWithMenu(const QStringList& applicationPaths);
    void menuClosed(bool itemMenu);

    RingMenuHost& m_host;
    RingRole::Kind m_ring;
    ContextMenuActions m_actions;
    MenuItemPtr m_target;
    std::unique_ptr<QMenu> m_itemMenu;
    std::unique_ptr<QMenu> m_openWithItemMenu;
    std::unique_ptr<QMenu> m_outsideItemMenu;
    QAction* m_openWithMenuItem = nullptr;
    QAction* m_editMenuItem = nullptr;
    QAction* m_renameMenuItem = nullptr;
    QAction* m_ungroupMenuItem = nullptr;
    QAction* m_quitMenuItem = nullptr;
    QAction* m_removeMenuItem = nullptr;
    QAction* m_keepMenuItem = nullptr;
    bool m_itemMenuVisible = false;
    // Either menu, for holdsRing().
    bool m_menuHeld = false;
    int m_menuCloses = 0;
};
