#pragma once

#include "items/MenuItem.h"

#include <QList>

class MenuItemArray;
class QObject;
class QWidget;
class RingView;

// What a ring's context menus and their actions need of the controller whose ring they serve:
// the main ring's or a collection ring's. Positions are that ring's positions.
class RingMenuHost
{
public:
    virtual ~RingMenuHost() = default;

    // Goes when the controller goes: dialogs check it after they return.
    virtual QObject* hostObject() = 0;
    // The ring window, the parent of the actions' dialogs.
    virtual QWidget* hostWindow() const = 0;
    virtual RingView* ringView() const = 0;
    virtual void setCanClose(bool canClose) = 0;
    virtual bool toolkitAvailable() const = 0;

    // The item at a position of the ring as it is shown, none outside it.
    virtual MenuItemPtr itemAtPosition(qint64 position) const = 0;
    // The items as they are now; the main ring reads its file again first when another
    // program or window changed it meanwhile.
    virtual QList<MenuItemPtr> currentItems() = 0;
    // The main item list, where actions that regroup or add items work; none in a ring that
    // offers none of them.
    virtual MenuItemArray* itemList() = 0;

    // An item or one of its members changed: write the list and show the change.
    virtual void itemsChanged() = 0;
    // Removes the item for good (it is told willBeRemoved()), writes the list, shows it.
    virtual void removeItem(const MenuItemPtr& item) = 0;
    // An item was opened with another application from the menu.
    virtual void itemOpened() = 0;
};
