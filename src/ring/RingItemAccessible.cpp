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
    const auto* view = qobject_cast<const RingView*>(cell()->parentWidget());
    const bool highlighted = view && view->highlightedItem() == cell();
    state.focused = highlighted;
    state.selected = highlighted;
    return state;
}
