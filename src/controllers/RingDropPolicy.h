#pragma once

#include "items/MenuItem.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CollectionMenuItem;
class MenuItemArray;
class RingDraggingInfo;

// What drags on the main ring may do and how they change its item list: moving an item round
// the ring, grouping one into a collection, and the files and links dragged in from other
// programs, which become items between the others, go into a collection, or are opened by an
// application item that opens their type. Positions are list indices. Nothing here writes the
// file: the caller persists after a change.
//
// A collection ring's policy is smaller: dragged files and links go between its members,
// members move round it, and a member takes only files it opens. Nothing is grouped there
// (collections do not nest) and nothing dropped onto a member is added to anything.
class RingDropPolicy
{
public:
    explicit RingDropPolicy(MenuItemArray& items);
    // The collection shown, asked at each use: its controller may be handed a fresh one.
    using CollectionSource = std::function<std::shared_ptr<CollectionMenuItem>()>;
    explicit RingDropPolicy(CollectionSource collection);

    // Takes the item at from and puts it at to, counted after its removal. False, with the
    // list unchanged, when either position is outside the list.
    bool moveItem(qint64 from, qint64 to);

    // Only a collection takes a ring item, and never a running application, a collection or
    // the file manager ("Finder"), nor itself.
    bool canDropItem(qint64 dragged, qint64 onto) const;
    // Moves the dragged item to the end of the collection; false when it may not go there.
    bool dropItem(qint64 dragged, qint64 onto);

    // Inserts the items a drag makes at index (clamped to the list), in the dragged order, and
    // answers how many.
    qsizetype insertDragged(const RingDraggingInfo& info, qint64 index);
    // A collection takes anything; another item only files it opens. Answers are kept for the
    // drag in progress, which asks on every move over every cell.
    bool canDrop(const RingDraggingInfo& info, qint64 onto) const;

    struct DropResult
    {
        qsizetype added = 0; // into a collection
        qsizetype opened = 0; // by an application
    };
    // A collection appends the items the drag makes; an application opens each file it opens.
    DropResult drop(const RingDraggingInfo& info, qint64 onto);

    // The items of a drag's files, else of its links, in the dragged order. A file that is no
    // longer there makes none.
    static QList<MenuItemPtr> itemsFor(const RingDraggingInfo& info);

private:
    MenuItemPtr itemAt(qint64 position) const;
    qint64 count() const;
    bool opensAnyOf(const MenuItemPtr& item, const QStringList& paths) const;

    MenuItemArray* m_items = nullptr;
    CollectionSource m_collection;
    mutable QStringList m_answeredPaths;
    mutable std::vector<std::pair<std::weak_ptr<MenuItem>, bool>> m_answers;
};
