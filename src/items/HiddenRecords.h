#pragma once

#include "items/MenuItem.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <utility>

// Records of a stored list that make no item now (a file that is away, a kind this version
// does not know). They stay out of the ring but are written back unchanged and in their place,
// so nothing the user put in the list leaves the file unless the user removes it.
//
// Each record is anchored to the item that stood before it in the file (or to the start of
// the list when none did) and is written right after that item. When the anchor leaves the
// list, the record moves to the item before it, so removing or moving visible items never
// carries a hidden record past its other neighbours.
class HiddenRecords
{
public:
    using RecordOf = std::function<std::optional<QVariantMap>(const MenuItem&)>;

    // after: the item read just before the record, null at the start of the list.
    void append(const MenuItem* after, const QVariantMap& record);
    // Call before item leaves its list; previous is the item before it there, or null.
    void itemLeaving(const MenuItem* item, const MenuItem* previous);
    void clear() { m_records.clear(); }
    bool isEmpty() const { return m_records.isEmpty(); }
    qsizetype count() const { return m_records.size(); }
    // Each record with the item it follows (null: at the start), in stored order.
    QList<std::pair<const MenuItem*, QVariantMap>> entries() const;

    // The stored list: each item's record (recordOf answers none to skip an item) followed by
    // the hidden records anchored to it, the ones at the start first. A record whose anchor
    // is not among the items goes at the end rather than being lost.
    QVariantList merged(const QList<MenuItemPtr>& items, const RecordOf& recordOf) const;

private:
    struct Hidden
    {
        const MenuItem* anchor;
        QVariantMap record;
    };

    QList<Hidden> m_records; // in stored order
};
