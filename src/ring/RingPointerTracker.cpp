#include "ring/RingPointerTracker.h"

#include "ring/RingDropZone.h"
#include "ring/RingGeometry.h"
#include "ring/RingItem.h"
#include "ring/RingView.h"
#include "ring/RingViewDataSource.h"
#include "ring/RingViewDelegate.h"

#include <QCursor>
#include <QLineF>
#include <QMouseEvent>

RingPointerTracker::RingPointerTracker(RingView& view)
    : m_view(view)
{ }

void RingPointerTracker::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = m_view.toViewPoint(event->position());
    // The button state is checked as well as m_pressed, so a move without the left button held
    // counts as hovering.
    if (m_pressed && (event->buttons() & Qt::LeftButton))
        mouseDragged(point);
    else if (m_view.hasTrackingArea())
        mouseMoved(point);
    event->accept();
}

void RingPointerTracker::mousePressEvent(QMouseEvent* event)
{
    const QPointF point = m_view.toViewPoint(event->position());
    if (event->button() == Qt::LeftButton) {
        // Set before mouseDown(), which clears it again when the press turns out to be a right
        // click; the release then does not reach mouseUp().
        m_pressed = true;
        mouseDown(point, event->modifiers());
    } else if (event->button() == Qt::RightButton) {
        rightMouseDown(point);
    }
    event->accept();
}

void RingPointerTracker::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        mouseUp(m_view.toViewPoint(event->position()));
    }
    event->accept();
}

void RingPointerTracker::leaveEvent()
{
    if (m_view.hasTrackingArea())
        mouseExited();
}

void RingPointerTracker::mouseMoved(QPointF point)
{
    RingView& view = m_view;
    const QSizeF viewSize = view.size();
    const double distance = QLineF(point, RingGeometry::centre(viewSize)).length();
    if (distance < RingGeometry::kCentreDeadZone) {
        view.clearRelativeSizes();
        const QList<QList<RingItem*>>& sections = view.sections();
        for (qint64 s = 0; s < sections.size(); ++s) {
            for (qint64 p = 0; p < sections[s].size(); ++p)
                view.setRelativeSize(1.0, s, p);
        }
        view.setStartArc(0);
        view.setLastMouseOverItemIndex(-1);
        view.layoutSubviews();
        return;
    }

    const qint64 count = view.totalNumberOfItems();
    qint64 slot = 0;
    if (count > 0) {
        slot = RingGeometry::slotAtAngle(RingGeometry::angleOfPoint(point, viewSize), count);
        slot = std::min(slot, count - 1);
    }
    if (slot != view.lastMouseOverItemIndex()) {
        view.setLastMouseOverItemIndex(slot);
        view.setMouseOverItemIndex(slot);
        view.updateItemSizes();
    }
    // After the new layout, against where the cells go: the title names the cell a click
    // there opens, also after a jump that turned the ring under the pointer.
    showTitles(point);
}

void RingPointerTracker::showTitles(QPointF point)
{
    RingView& view = m_view;
    const QList<QList<RingItem*>> sections = view.sections();
    for (qint64 s = 0; s < sections.size(); ++s) {
        for (qint64 p = 0; p < sections[s].size(); ++p) {
            RingItem* cell = sections[s][p];
            if (view.alwaysShowTitles()) {
                if (!cell->titleVisible())
                    cell->showTitle();
            } else if (cell->targetFrame().contains(point)) {
                if (view.dataSource()
                    && view.dataSource()->shouldDisplayTitleOfItemForSection(&view, s, p))
                    cell->showTitle();
                else
                    cell->closeTitle();
            } else {
                cell->closeTitle();
            }
        }
    }
}

void RingPointerTracker::mouseExited()
{
    RingView& view = m_view;
    // A leave event can arrive with the cursor still over the view, for instance when another
    // window opens on top of it. Resetting then would collapse the magnification under the
    // pointer.
    if (view.rect().contains(view.mapFromGlobal(QCursor::pos())))
        return;
    const QList<QList<RingItem*>>& sections = view.sections();
    for (qint64 s = 0; s < sections.size(); ++s) {
        for (qint64 p = 0; p < sections[s].size(); ++p) {
            sections[s][p]->closeTitle();
            view.setRelativeSize(1.0, s, p);
        }
    }
    view.setStartArc(0);
    view.setLastMouseOverItemIndex(-1);
    view.layoutSubviews();
}

void RingPointerTracker::mouseDown(QPointF point, Qt::KeyboardModifiers modifiers)
{
    RingView& view = m_view;
    // Super-click is a right click (Qt calls Super "Meta").
    if (modifiers & Qt::MetaModifier) {
        m_pressed = false;
        rightMouseDown(point);
        return;
    }
    m_draggedItem = nullptr;
    m_didDrag = false;
    view.setZoomingEnabled(false);
    const QList<QList<RingItem*>>& sections = view.sections();
    for (qint64 s = 0; s < sections.size(); ++s) {
        for (qint64 p = 0; p < sections[s].size(); ++p)
            view.setRelativeSize(1.0, s, p);
    }
    for (qint64 s = 0; s < sections.size(); ++s) {
        for (qint64 p = 0; p < sections[s].size(); ++p) {
            RingItem* cell = sections[s][p];
            if (cell->targetFrame().contains(point)) {
                m_draggedItemLastPoint = point;
                m_draggedItem = cell;
                m_draggedItemOriginalSection = s;
                m_draggedItemOriginalPosition = p;
            }
        }
    }
    if (!m_draggedItem)
        return;
    view.setStartArc(0);
    m_draggedItem->raise();
    view.removeFromSections(m_draggedItem);
}

void RingPointerTracker::mouseDragged(QPointF point)
{
    RingView& view = m_view;
    if (!m_didDrag && QLineF(point, m_draggedItemLastPoint).length() < RingGeometry::kDragThreshold)
        return;
    m_didDrag = true;
    mouseMoved(point);
    if (!m_draggedItem)
        return;
    m_draggedItemLastPoint = point;

    // The lifted cell follows the circle, not the pointer.
    const QSizeF viewSize = view.size();
    const double angle = RingGeometry::angleOfPoint(point, viewSize);
    const QPointF onRing = RingGeometry::pointAtAngle(angle, view.radius(), viewSize);
    const QSizeF cellSize = m_draggedItem->targetFrame().size();
    m_draggedItem->setFrame(QRectF(onRing.x() - cellSize.width() / 2,
        onRing.y() - cellSize.height() / 2, cellSize.width(), cellSize.height()));

    const bool overCell = view.findCellArc(
        [&](qint64 s, qint64 p, double arc, double width) {
            // Ask about the target as it was addressed before the lift.
            const qint64 q
                = (s == m_draggedItemOriginalSection && p >= m_draggedItemOriginalPosition) ? p + 1
                                                                                            : p;
            const bool accepting = view.delegate()
                && view.delegate()->canDropItemInSection(
                    &view, m_draggedItemOriginalSection, m_draggedItemOriginalPosition, s, q);
            if (!(arc < angle && angle < arc + width))
                return false;
            // Over a cell that takes the lifted one, all of it as drawn is the target, so that
            // nothing slides away from under the pointer; a cell that refuses opens the gap on
            // the side the pointer is on.
            if (accepting) {
                view.holdTarget(view.sections()[s][p]);
                return true;
            }
            return view.applyDropZone(RingDropZone::of(angle, arc, width, false), s, p);
        },
        true);
    // Over the gap: the lifted cell would go there, onto nothing.
    if (!overCell && view.dropTarget())
        view.clearTarget();
}

void RingPointerTracker::mouseUp(QPointF point)
{
    RingView& view = m_view;
    view.setZoomingEnabled(true);
    if (m_draggedItem) {
        RingItem* lifted = m_draggedItem;
        const qint64 fromSection = m_draggedItemOriginalSection;
        const qint64 fromPosition = m_draggedItemOriginalPosition;
        const bool gapOpen
            = view.draggedItemSection() != kNotFound && view.draggedItemPosition() != kNotFound;
        if (!m_didDrag) {
            view.insertIntoSection(lifted, fromSection, fromPosition);
            view.closeGap();
            if (view.delegate())
                view.delegate()->didClickItemForSection(&view, fromSection, fromPosition);
        } else if (RingItem* target = view.dropTarget()) {
            // Dropped onto the cell marked under the pointer, addressed as before the lift.
            qint64 s = 0;
            qint64 p = 0;
            view.findCellArc(
                [&](qint64 section, qint64 position, double, double) {
                    s = section;
                    p = position;
                    return view.sections()[section][position] == target;
                },
                true);
            const qint64 q = (s == fromSection && p >= fromPosition) ? p + 1 : p;
            view.selectItem(nullptr);
            view.closeGap();
            if (view.delegate())
                view.delegate()->didDropItemInSection(&view, fromSection, fromPosition, s, q);
            return;
        } else if (gapOpen) {
            const qint64 toSection = view.draggedItemSection();
            const qint64 toPosition = view.draggedItemPosition();
            view.insertIntoSection(lifted, toSection, toPosition);
            if (view.delegate())
                view.delegate()->didMoveItemFromSection(
                    &view, fromSection, fromPosition, toSection, toPosition);
            view.closeGap();
        } else {
            // Dropped onto the cell whose arc holds the centre of the slot under the pointer.
            const qint64 count = view.totalNumberOfItems();
            const double angle = RingGeometry::angleOfPoint(point, view.size());
            const qint64 slot = RingGeometry::slotAtAngle(angle, count);
            const double slotCentre = count > 0 ? RingGeometry::slotCentre(slot, count) : 0.0;
            const bool dropped
                = count > 0 && view.findCellArc([&](qint64 s, qint64 p, double arc, double width) {
                      if (!(arc < slotCentre && slotCentre <= arc + width))
                          return false;
                      const qint64 q = (s == fromSection && p >= fromPosition) ? p + 1 : p;
                      view.selectItem(nullptr);
                      if (view.delegate())
                          view.delegate()->didDropItemInSection(
                              &view, fromSection, fromPosition, s, q);
                      return true;
                  });
            if (dropped)
                return;
            // Nothing to drop onto (the lifted cell was the only one): it goes back home
            // rather than staying outside every section.
            view.insertIntoSection(lifted, fromSection, fromPosition);
        }
    }
    view.setLastMouseOverItemIndex(-1);
    mouseMoved(point);
    view.layoutSubviews();
}

void RingPointerTracker::rightMouseDown(QPointF point)
{
    RingView& view = m_view;
    const qint64 count = view.totalNumberOfItems();
    if (count <= 0)
        return;
    const double angle = RingGeometry::angleOfPoint(point, view.size());
    const qint64 slot = std::min(RingGeometry::slotAtAngle(angle, count), count - 1);
    const double slotCentre = RingGeometry::slotCentre(slot, count);
    const QList<QList<RingItem*>> sections = view.sections();
    // The first cell to match either test settles it: its frame holds the point, or its arc holds
    // the centre of the slot under the pointer. The second covers clicks beside the cells, which
    // are reported with the address of the cell in that direction.
    view.findCellArc([&](qint64 s, qint64 p, double arc, double width) {
        if (sections[s][p]->frame().contains(point) && view.delegate()) {
            view.delegate()->didRightClickItemForSection(&view, s, p);
            return true;
        }
        if (arc < slotCentre && slotCentre < arc + width) {
            if (view.delegate())
                view.delegate()->didRightClickOutsideOfItemInSection(&view, s, p);
            return true;
        }
        return false;
    });
}
