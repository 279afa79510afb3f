#pragma once

#include "items/MenuItem.h"

#include <QList>

#include <memory>

class CollectionMenuItem;
class MenuItemArray;
class RingDropPolicy;

// What differs between the main ring and a collection ring over it, asked by the ring core
// (RingCore) that shows either: where the items come from and how their changes are stored,
// which cells carry the running dot, and what Escape, the close button, opening an item and a
// click on a collection do. Positions are the ring's positions.
class RingRole
{
public:
    // A collection ring has the reduced item menu, no menu beside its items, and its first
    // key highlights at once.
    enum class Kind { Main, Collection };

    explicit RingRole(Kind kind)
        : m_kind(kind)
    { }
    virtual ~RingRole() = default;
    RingRole(const RingRole&) = delete;
    RingRole& operator=(const RingRole&) = delete;

    Kind kind() const { return m_kind; }

    // The items
    virtual qint64 itemCount() const = 0;
    // None outside the ring.
    virtual MenuItemPtr itemAt(qint64 position) const = 0;
    // The items as they are now; the main ring reads its file again first when another
    // program or window changed it meanwhile.
    virtual QList<MenuItemPtr> currentItems() = 0;
    // The main item list, where actions that regroup or add items work; none on a collection
    // ring.
    virtual MenuItemArray* itemList() = 0;
    virtual RingDropPolicy& dropPolicy() = 0;
    // Writes the list that holds the items.
    virtual void persistItems() = 0;
    // An item or one of its members changed: write the list and show the change.
    virtual void itemsChanged() = 0;
    // Removes the item for good, writes the list, shows it.
    virtual void removeItem(const MenuItemPtr& item) = 0;
    // Dragged files or links went into a collection on the ring; the list is written.
    virtual void itemsAddedToCollection() = 0;

    // How the ring looks
    virtual bool showsRunningDot(const MenuItem& item) const = 0;
    // Swift mode opens nothing before.
    virtual bool windowVisible() const = 0;

    // What the user's choices do
    virtual void openCollection(qint64 position, std::shared_ptr<CollectionMenuItem> collection)
        = 0;
    // Whether a click on the ring while the folder browser is shown only closes the browser.
    virtual bool clickClosesFolderBrowser() const = 0;
    // An item was opened: a click, Return, swift mode, "Open With...", a document dropped onto
    // an application, an entry opened in the folder browser.
    virtual void itemOpened() = 0;
    virtual void escapePressed() = 0;
    virtual void closeButtonClicked() = 0;
    // The fade-out has finished and the window is off the screen.
    virtual void ringHidden() = 0;
    // The ring window became the active window.
    virtual void windowActivated() { }

private:
    const Kind m_kind;
};
