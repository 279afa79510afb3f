#pragma once

#include <QtGlobal>

class MenuItemArray;

// What the main ring's drags do to its item list: moving an item round the ring. Positions
// are list indices; nothing here writes the file, the caller persists after a change.
class RingDropPolicy
{
public:
    explicit RingDropPolicy(MenuItemArray& items);

    // Takes the item at from and puts it at to, counted after its removal. False, with the
    // list unchanged, when either position is outside the list.
    bool moveItem(qint64 from, qint64 to);

private:
    MenuItemArray& m_items;
};
