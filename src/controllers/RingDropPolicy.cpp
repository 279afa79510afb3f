#include "controllers/RingDropPolicy.h"

#include "items/MenuItemArray.h"

RingDropPolicy::RingDropPolicy(MenuItemArray& items)
    : m_items(items)
{ }

bool RingDropPolicy::moveItem(qint64 from, qint64 to)
{
    const qint64 count = qint64(m_items.count());
    if (from < 0 || from >= count || to < 0 || to >= count)
        return false;
    MenuItemPtr item = m_items.objectAtIndex(from);
    m_items.removeObjectAtIndex(quint64(from));
    m_items.insertObject(std::move(item), quint64(to));
    return true;
}
