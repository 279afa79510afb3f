#include "controllers/RingDropPolicy.h"

#include "foundation/FileNames.h"
#include "items/CollectionMenuItem.h"
#include "items/CoreMenuItem.h"
#include "items/DroppedItems.h"
#include "items/LinkMenuItem.h"
#include "items/MenuItemArray.h"
#include "items/RunningAppMenuItem.h"
#include "ring/RingDraggingInfo.h"

#include <QFileInfo>

#include <algorithm>

RingDropPolicy::RingDropPolicy(MenuItemArray& items)
    : m_items(&items)
{ }

RingDropPolicy::RingDropPolicy(CollectionSource collection)
    : m_collection(std::move(collection))
{ }

qint64 RingDropPolicy::count() const
{
    if (m_items)
        return qint64(m_items->count());
    const auto collection = m_collection();
    return collection ? collection->subitems().size() : 0;
}

MenuItemPtr RingDropPolicy::itemAt(qint64 position) const
{
    // Also covers a collection that is gone: count() is then 0, every position is refused, and the
    // access below needs no null check.
    if (position < 0 || position >= count())
        return {};
    if (m_items)
        return m_items->objectAtIndex(position);
    return m_collection()->subitems().at(position);
}

bool RingDropPolicy::moveItem(qint64 from, qint64 to)
{
    if (!m_items) {
        const auto collection = m_collection();
        return collection && collection->moveSubitem(from, to);
    }
    const qint64 count = qint64(m_items->count());
    if (from < 0 || from >= count || to < 0 || to >= count)
        return false;
    // The position to counts in the list after the removal: moving 0 to 2 in a, b, c, d leaves b,
    // c, d and then gives b, c, a, d.
    MenuItemPtr item = m_items->objectAtIndex(from);
    m_items->removeObjectAtIndex(quint64(from));
    m_items->insertObject(std::move(item), quint64(to));
    return true;
}

bool RingDropPolicy::canDropItem(qint64 dragged, qint64 onto) const
{
    if (!m_items)
        return false;
    const MenuItemPtr item = itemAt(dragged);
    const MenuItemPtr target = itemAt(onto);
    // A collection, even an empty one, stays on the ring: collections hold no collections.
    return item && target && item != target && target->canHoldSubitems() && !item->canHoldSubitems()
        && !dynamic_cast<const RunningAppMenuItem*>(item.get())
        && !CoreMenuItem::isFileManager(*item);
}

bool RingDropPolicy::dropItem(qint64 dragged, qint64 onto)
{
    if (!canDropItem(dragged, onto))
        return false;
    // Both items are fetched before the removal, which shifts positions: with 1 dragged onto 3,
    // the target then stands at 2. The pointer held here keeps the dragged item alive between the
    // two lists.
    MenuItemPtr item = itemAt(dragged);
    const MenuItemPtr target = itemAt(onto);
    m_items->removeObject(item.get());
    target->addSubitem(std::move(item));
    return true;
}

QList<MenuItemPtr> RingDropPolicy::itemsFor(const RingDraggingInfo& info)
{
    QList<MenuItemPtr> made;
    if (!info.filenames().isEmpty()) {
        for (const QString& path : info.filenames()) {
            if (FileNames::exists(path))
                made.append(DroppedItems::itemForPath(path));
        }
        return made;
    }
    for (const QString& url : info.urls()) {
        if (!url.isEmpty())
            made.append(std::make_shared<LinkMenuItem>(url));
    }
    return made;
}

qsizetype RingDropPolicy::insertDragged(const RingDraggingInfo& info, qint64 index)
{
    const QList<MenuItemPtr> made = itemsFor(info);
    // In a ring of 4 an index of 9 becomes 4 and -1 becomes 0. Counting up from there keeps the
    // dragged order.
    qint64 at = std::clamp<qint64>(index, 0, count());
    const auto collection = m_items ? nullptr : m_collection();
    if (!m_items && !collection)
        return 0;
    for (const MenuItemPtr& item : made) {
        if (m_items)
            m_items->insertObject(item, quint64(at++));
        else
            collection->insertSubitem(item, at++);
    }
    return made.size();
}

bool RingDropPolicy::opensAnyOf(const MenuItemPtr& item, const QStringList& paths) const
{
    // The answers hold for one set of paths, so each item is asked once while the same files are
    // dragged about, not at every move.
    if (paths != m_answeredPaths) {
        m_answeredPaths = paths;
        m_answers.clear();
    }
    for (const auto& [known, answer] : m_answers) {
        // The weak pointer neither keeps an item alive nor lets a new item at a reused address
        // inherit an old answer.
        if (known.lock() == item)
            return answer;
    }
    // Without any paths this is false, so a drag of links alone is refused here.
    const bool answer = std::any_of(
        paths.cbegin(), paths.cend(), [&](const QString& path) { return item->canOpenPath(path); });
    m_answers.emplace_back(item, answer);
    return answer;
}

bool RingDropPolicy::canDrop(const RingDraggingInfo& info, qint64 onto) const
{
    const MenuItemPtr target = itemAt(onto);
    if (!target)
        return false;
    if (m_items && target->canHoldSubitems())
        return true;
    // Links go only into collections.
    return opensAnyOf(target, info.filenames());
}

RingDropPolicy::DropResult RingDropPolicy::drop(const RingDraggingInfo& info, qint64 onto)
{
    DropResult result;
    const MenuItemPtr target = itemAt(onto);
    if (!target)
        return result;
    if (m_items && target->canHoldSubitems()) {
        for (MenuItemPtr& item : itemsFor(info)) {
            target->addSubitem(std::move(item));
            ++result.added;
        }
        return result;
    }
    for (const QString& path : info.filenames()) {
        if (FileNames::exists(path) && target->canOpenPath(path)) {
            target->openPath(path);
            ++result.opened;
        }
    }
    return result;
}
