#include "items/CollectionMenuItem.h"

#include "items/CompositeIconLayout.h"
#include "items/ImageCache.h"
#include "items/RecordValues.h"

#include <QPainter>

#include <algorithm>

CollectionMenuItem::CollectionMenuItem(const QString& name)
    : m_name(name)
{ }

MenuItemPtr CollectionMenuItem::withDictionaryRepresentation(const QVariantMap& record)
{
    auto item = std::make_shared<CollectionMenuItem>(
        RecordValues::string(record, QStringLiteral("name")));
    const QVariant subitems = record.value(QStringLiteral("subitems"));
    // A missing or malformed list gives an empty collection rather than a failure.
    if (subitems.typeId() == QMetaType::QVariantList) {
        const QVariantList records = subitems.toList();
        for (const QVariant& member : records) {
            // An entry that is not a map is dropped for good; it is not kept among the hidden
            // records.
            if (member.typeId() != QMetaType::QVariantMap)
                continue;
            MenuItemPtr subitem = MenuItem::withDictionaryRepresentation(member.toMap());
            if (!subitem || !subitem->isAvailable()) {
                // The anchor is the last member shown so far, or null at the front. For records A,
                // x, B with x unavailable, x is anchored to A and so is written back between A and
                // B.
                item->m_hidden.append(
                    item->m_subitems.isEmpty() ? nullptr : item->m_subitems.last().get(),
                    member.toMap());
                continue;
            }
            // One renewed member marks the whole collection, because the member's bookmark is
            // stored inside this record.
            item->m_renewed = item->m_renewed || subitem->renewedWhileReading();
            item->m_subitems.append(std::move(subitem));
        }
    }
    return item;
}

void CollectionMenuItem::setSubitems(const QList<MenuItemPtr>& subitems)
{
    // Hidden members stay; those whose neighbours left are written after the members.
    m_subitems = subitems;
}

QList<std::pair<const MenuItem*, QVariantMap>> CollectionMenuItem::hiddenMembers() const
{
    QList<std::pair<const MenuItem*, QVariantMap>> placed;
    QList<std::pair<const MenuItem*, QVariantMap>> afterAll;
    for (const auto& entry : m_hidden.entries()) {
        const MenuItem* after = entry.first;
        const bool isMember = !after
            || std::any_of(m_subitems.cbegin(), m_subitems.cend(),
                [after](const MenuItemPtr& s) { return s.get() == after; });
        if (isMember)
            placed.append(entry);
        else
            afterAll.append(
                { m_subitems.isEmpty() ? nullptr : m_subitems.last().get(), entry.second });
    }
    // As dictionaryRepresentation() writes them: those whose neighbours left come last.
    return placed + afterAll;
}

QString CollectionMenuItem::identity() const
{
    // Built from the members in order and without the collection's name: a rename keeps the cached
    // icon, while a new order asks for another.
    QStringList members;
    members.reserve(m_subitems.size());
    for (const MenuItemPtr& subitem : m_subitems)
        members.append(subitem->identity());
    return QStringLiteral("CollectionMenuItem") + members.join(QLatin1Char('-'));
}

QImage CollectionMenuItem::image()
{
    const QString key = identity();
    ImageCache& cache = ImageCache::sharedCache();
    const QImage cached = cache.imageForKey(key);
    if (!cached.isNull())
        return cached;

    const int side = int(CompositeIconLayout::kSide);
    QImage composite(side, side, QImage::Format_ARGB32_Premultiplied);
    composite.fill(Qt::transparent);
    QPainter painter(&composite);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.2f));
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.66f), 1.0));
    painter.drawEllipse(QRectF(1, 1, side - 2, side - 2));

    QList<QImage> images;
    QList<QSizeF> sizes;
    for (const MenuItemPtr& subitem : m_subitems) {
        // Null images are appended too, so that images, sizes and frames share their indices; the
        // empty size makes the layout return a null frame, which the drawing loop skips.
        images.append(subitem->image());
        sizes.append(images.last().isNull() ? QSizeF() : QSizeF(images.last().size()));
    }
    const QList<QRectF> frames = CompositeIconLayout::memberFrames(sizes);
    // Antialiased image drawing costs twice the time and adds nothing to a smooth scale.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (qsizetype i = 0; i < frames.size(); ++i) {
        if (frames[i].isNull())
            continue;
        // The layout is y-up; the image is y-down.
        const QRectF& f = frames[i];
        // On a canvas of side 100, a frame at y 10 with height 20 is drawn from y 70.
        painter.drawImage(
            QRectF(f.x(), side - f.y() - f.height(), f.width(), f.height()), images[i]);
    }
    painter.end();
    cache.storeImage(composite, key);
    return composite;
}

bool CollectionMenuItem::isRunning() const
{
    return std::any_of(m_subitems.cbegin(), m_subitems.cend(),
        [](const MenuItemPtr& subitem) { return subitem->isRunning(); });
}

void CollectionMenuItem::addSubitem(MenuItemPtr item)
{
    if (!item)
        return;
    // Must come before the append: identity() gives the old key only while the list is unchanged.
    ImageCache::sharedCache().removeImageForKey(identity());
    m_subitems.append(std::move(item));
}

void CollectionMenuItem::removeSubitem(const MenuItem* item)
{
    ImageCache::sharedCache().removeImageForKey(identity());
    const auto found = std::find_if(m_subitems.begin(), m_subitems.end(),
        [item](const MenuItemPtr& s) { return s.get() == item; });
    if (found == m_subitems.end())
        return;
    // This copy keeps the member alive past the erase. The hidden records need its predecessor, so
    // they are told while the iterator is still valid; null stands for no member before it.
    const MenuItemPtr removed = *found;
    removed->willBeRemoved();
    m_hidden.itemLeaving(
        removed.get(), found == m_subitems.begin() ? nullptr : std::prev(found)->get());
    m_subitems.erase(found);
}

void CollectionMenuItem::insertSubitem(MenuItemPtr item, qint64 index)
{
    if (!item)
        return;
    ImageCache::sharedCache().removeImageForKey(identity());
    // Positions outside the list are clamped: with three members, -1 inserts at the front and 9
    // appends.
    m_subitems.insert(qBound<qint64>(0, index, m_subitems.size()), std::move(item));
}

bool CollectionMenuItem::moveSubitem(qint64 from, qint64 to)
{
    const qint64 count = m_subitems.size();
    if (from < 0 || from >= count || to < 0 || to >= count)
        return false;
    ImageCache::sharedCache().removeImageForKey(identity());
    // Moving 0 to 2 in A, B, C, D takes A out, leaving B, C, D, and gives B, C, A, D. Members
    // before from do not shift, so from - 1 still names the old predecessor afterwards.
    MenuItemPtr moved = m_subitems.takeAt(from);
    // Hidden members stay beside their other neighbours, as in the main list.
    m_hidden.itemLeaving(moved.get(), from > 0 ? m_subitems.at(from - 1).get() : nullptr);
    m_subitems.insert(to, std::move(moved));
    return true;
}

std::optional<QVariantMap> CollectionMenuItem::dictionaryRepresentation() const
{
    const QVariantList records = m_hidden.merged(
        m_subitems, [](const MenuItem& subitem) { return subitem.dictionaryRepresentation(); });
    return QVariantMap { { QStringLiteral("class"), QStringLiteral("CollectionMenuItem") },
        { QStringLiteral("name"), RecordValues::orEmpty(m_name) },
        { QStringLiteral("subitems"), records } };
}

bool CollectionMenuItem::representsRunningApplication(const RunningApplication& application) const
{
    // A collection among the members asks its own members in turn, so nested groups are searched
    // too.
    return std::any_of(m_subitems.cbegin(), m_subitems.cend(), [&](const MenuItemPtr& subitem) {
        return subitem->offersRepresentsRunningApplication()
            && subitem->representsRunningApplication(application);
    });
}
