/*
 * Weaves records without an item back among the items' own records when the list is stored.
 * Anchors are compared as addresses and not followed, so itemLeaving must run before an item goes.
 * With x anchored to A, the list A, B is stored as A, x, B; once A has left from the front, x is
 * stored before B.
 */
#include "items/HiddenRecords.h"

#include <QSet>

void HiddenRecords::append(const MenuItem* after, const QVariantMap& record)
{
    m_records.append({ after, record });
}

void HiddenRecords::itemLeaving(const MenuItem* item, const MenuItem* previous)
{
    // A null item would match the records at the start of the list, whose anchor is null.
    if (!item)
        return;
    for (Hidden& hidden : m_records) {
        if (hidden.anchor == item)
            hidden.anchor = previous;
    }
}

QVariantList HiddenRecords::merged(const QList<MenuItemPtr>& items, const RecordOf& recordOf) const
{
    QVariantList stored;
    stored.reserve(items.size() + m_records.size());
    QSet<const MenuItem*> present;
    const auto appendAnchoredTo = [&](const MenuItem* anchor) {
        for (const Hidden& hidden : m_records) {
            if (hidden.anchor == anchor)
                stored.append(hidden.record);
        }
    };
    appendAnchoredTo(nullptr);
    for (const MenuItemPtr& item : items) {
        if (const std::optional<QVariantMap> record = recordOf(*item))
            stored.append(*record);
        // An item listed twice gets its hidden records only after its first place, so they are not
        // stored twice.
        if (!m_records.isEmpty() && !present.contains(item.get())) {
            present.insert(item.get());
            appendAnchoredTo(item.get());
        }
    }
    for (const Hidden& hidden : m_records) {
        if (hidden.anchor && !present.contains(hidden.anchor))
            stored.append(hidden.record);
    }
    return stored;
}
