#include "items/HiddenRecords.h"

#include <QSet>

void HiddenRecords::append(const MenuItem* after, const QVariantMap& record)
{
    m_records.append({ after, record });
}

void HiddenRecords::itemLeaving(const MenuItem* item, const MenuItem* previous)
{
    if (!item)
        return;
    // Those that followed item now come after what already followed previous, so they go
    // last among the records, in their own order.
    QList<Hidden> moved;
    for (auto it = m_records.begin(); it != m_records.end();) {
        if (it->anchor == item) {
            moved.append({ previous, it->record });
            it = m_records.erase(it);
        } else {
            ++it;
        }
    }
    m_records.append(moved);
}

QList<std::pair<const MenuItem*, QVariantMap>> HiddenRecords::entries() const
{
    QList<std::pair<const MenuItem*, QVariantMap>> entries;
    entries.reserve(m_records.size());
    for (const Hidden& hidden : m_records)
        entries.append({ hidden.anchor, hidden.record });
    return entries;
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
