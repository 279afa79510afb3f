/*
 * Presents a ring view to Qt's accessibility framework as one flat list of cells. The factory
 * picks the interface by class name, and the interface then answers child queries from the view's
 * sections, joined afresh on each call so that indexes follow the current cells. Focus comes from
 * the view's highlighted cell, both when asked for and when announced.
 */
#include "ring/RingViewAccessible.h"

#include "ring/RingItem.h"
#include "ring/RingItemAccessible.h"
#include "ring/RingView.h"

#include <QCoreApplication>

namespace {

QAccessibleInterface* ringInterfaceFor(const QString& className, QObject* object)
{
    // The casts rely on the name alone, so each name must stay paired with its own type.
    if (className == QLatin1String("RingView"))
        return new RingViewAccessible(static_cast<RingView*>(object));
    if (className == QLatin1String("RingItem"))
        return new RingItemAccessible(static_cast<RingItem*>(object));
    // Null tells Qt that this factory has no interface for that class name.
    return nullptr;
}

// Sections follow one another without gaps: with sections of 3 and 2 cells, the second section's
// first cell has index 3. Counting, lookup and reverse lookup all go through here, so their
// indexes agree.
QList<RingItem*> cellsInRingOrder(const RingView* view)
{
    QList<RingItem*> cells;
    for (const QList<RingItem*>& section : view->sections())
        cells << section;
    return cells;
}

} // namespace

RingViewAccessible::RingViewAccessible(RingView* view)
    : QAccessibleWidget(view, QAccessible::List)
{ }

void RingViewAccessible::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(ringInterfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

void RingViewAccessible::announceFocus(RingView* view)
{
    RingItem* cell = view->highlightedItem();
    if (!cell || !QAccessible::isActive())
        return;
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

RingView* RingViewAccessible::view() const
{
    return static_cast<RingView*>(widget());
}

QString RingViewAccessible::text(QAccessible::Text type) const
{
    // A name set on the widget wins; the translated default only fills an empty one.
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
        return QCoreApplication::translate("RingView", "Ring");
    return QAccessibleWidget::text(type);
}

int RingViewAccessible::childCount() const
{
    return int(cellsInRingOrder(view()).size());
}

QAccessibleInterface* RingViewAccessible::child(int index) const
{
    const QList<RingItem*> cells = cellsInRingOrder(view());
    if (index < 0 || index >= cells.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(cells.at(index));
}

int RingViewAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    // An object that is no RingItem casts to null, and whatever the list does not hold gives -1.
    return int(cellsInRingOrder(view()).indexOf(qobject_cast<RingItem*>(child->object())));
}

QAccessibleInterface* RingViewAccessible::focusChild() const
{
    RingItem* cell = view()->highlightedItem();
    return cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
}
