/*
 * Answers assistive technology's questions about a cell by asking the cell and its ring view at
 * each call, so no copy of their state has to be kept in step here.
 */
#include "ring/RingItemAccessible.h"

#include "ring/RingItem.h"
#include "ring/RingView.h"

#include <QCoreApplication>

RingItemAccessible::RingItemAccessible(RingItem* cell)
    : QAccessibleWidget(cell, QAccessible::ListItem)
{ }

RingItem* RingItemAccessible::cell() const
{
    return static_cast<RingItem*>(widget());
}

QString RingItemAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    case QAccessible::Name:
        return cell()->title();
    case QAccessible::Description:
        return cell()->highlighted() ? QCoreApplication::translate("RingItem", "running")
                                     : QString();
    default:
        return QAccessibleWidget::text(type);
    }
}

QAccessible::State RingItemAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = true;
    state.selectable = true;
    // Focus and selection follow the view's highlightedItem(). The cell's own highlighted() is
    // something else: the running dot, which text() reports as the description.
    const RingView* view = ringView();
    const bool highlighted = view && view->highlightedItem() == cell();
    state.focused = highlighted;
    state.selected = highlighted;
    return state;
}

RingView* RingItemAccessible::ringView() const
{
    QWidget* widget = cell()->parentWidget();
    while (widget && !qobject_cast<RingView*>(widget))
        widget = widget->parentWidget();
    // The climb ends at a RingView or past the topmost widget, so the cast sees either a real
    // RingView or null. Callers have to handle null, as for a cell outside a ring.
    return static_cast<RingView*>(widget);
}

QAccessibleInterface* RingItemAccessible::parent() const
{
    if (RingView* view = ringView())
        return QAccessible::queryAccessibleInterface(view);
    return QAccessibleWidget::parent();
}
