/*
 * Turns Qt's drag events on a ring view into a sequence of dragging steps and maps their answers
 * back to Qt drop actions. Each enter, move and drop event builds its own RingDraggingInfo with
 * the position converted to view coordinates, and nothing about the drag is kept here between
 * events. A drop runs through prepare, perform and conclude in that order, and a refusal at one
 * step skips the rest.
 */
#include "ring/RingDropTarget.h"

#include "ring/RingDraggingInfo.h"
#include "ring/RingDropZone.h"
#include "ring/RingGeometry.h"
#include "ring/RingItem.h"
#include "ring/RingView.h"
#include "ring/RingViewDataSource.h"
#include "ring/RingViewDelegate.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {

// Generic prefers a link, then a move: with copy and move on offer it gives a move, with copy
// alone it falls through to a copy. Copy skips those choices.
Qt::DropAction dropActionFor(RingDragOperation operation, Qt::DropActions possible)
{
    if (operation == RingDragOperation::Generic) {
        if (possible & Qt::LinkAction)
            return Qt::LinkAction;
        if (possible & Qt::MoveAction)
            return Qt::MoveAction;
    }
    return Qt::CopyAction;
}

} // namespace

RingDropTarget::RingDropTarget(RingView& view)
    : m_view(view)
{ }

RingDragOperation RingDropTarget::draggingEntered(const RingDraggingInfo&)
{
    return RingDragOperation::Copy;
}

RingDragOperation RingDropTarget::draggingUpdated(const RingDraggingInfo& info)
{
    RingView& view = m_view;
    const double angle = RingGeometry::angleOfPoint(info.draggingLocation(), view.size());
    // Starts as None so that a search that visits no cell ends the same way as one that finds no
    // zone.
    RingDropZone::Kind found = RingDropZone::Kind::None;
    view.findCellArc([&](qint64 s, qint64 p, double arc, double width) {
        // Without a delegate the cell counts as not accepting, but the zone search still runs.
        const bool accepting = view.delegate() && view.delegate()->canDrop(&view, info, s, p);
        found = RingDropZone::of(angle, arc, width, accepting);
        return view.applyDropZone(found, s, p);
    });
    // Only a drag over an accepting cell itself answers Generic; gaps and empty places answer
    // Copy, so the drag stays accepted and later moves keep arriving.
    if (found == RingDropZone::Kind::Target)
        return RingDragOperation::Generic;
    if (found == RingDropZone::Kind::None)
        view.selectItem(nullptr);
    return RingDragOperation::Copy;
}

void RingDropTarget::draggingExited(const RingDraggingInfo&)
{
    m_view.selectItem(nullptr);
    m_view.closeGap();
    m_view.layoutSubviews();
}

bool RingDropTarget::prepareForDragOperation(const RingDraggingInfo&)
{
    // The delegate is what receives a drop, so without one the drop is refused before anything is
    // searched.
    return m_view.delegate() != nullptr;
}

bool RingDropTarget::performDragOperation(const RingDraggingInfo& info)
{
    RingView& view = m_view;
    // Done before the outcome is known, because a refused drop never reaches
    // concludeDragOperation.
    view.selectItem(nullptr);
    view.closeGap();
    if (view.delegate()) {
        const double angle = RingGeometry::angleOfPoint(info.draggingLocation(), view.size());
        // Kept apart from the visitor's return value: a delegate that refuses the drop has still
        // decided it, and the fallback to section 0 must not offer it a second time.
        bool accepted = false;
        const bool decided = view.findCellArc([&](qint64 s, qint64 p, double arc, double width) {
            const bool accepting = view.delegate()->canDrop(&view, info, s, p);
            const RingDropZone::Kind zone = RingDropZone::of(angle, arc, width, accepting);
            if (zone == RingDropZone::Kind::Target) {
                accepted = view.delegate()->didDrop(&view, info, s, p);
                return true;
            }
            // A gap counts only in a section that supports drops; otherwise the visitor returns
            // false and leaves the drop undecided.
            if (zone != RingDropZone::Kind::None && view.dataSource()
                && view.dataSource()->sectionSupportsDrop(&view, s)) {
                // The position is an insertion index: a drop in the gap after cell 3 inserts at 4,
                // one in the gap before it at 3.
                accepted = view.delegate()->didReceiveDrag(
                    &view, info, s, zone == RingDropZone::Kind::GapAfter ? p + 1 : p);
                return true;
            }
            return false;
        });
        if (decided)
            return accepted;
    }
    // With no cell deciding, as in a ring without cells, the drop is offered as an insertion at
    // the front of section 0.
    if (view.dataSource() && view.dataSource()->sectionSupportsDrop(&view, 0))
        return view.delegate() && view.delegate()->didReceiveDrag(&view, info, 0, 0);
    return false;
}

void RingDropTarget::concludeDragOperation(const RingDraggingInfo&)
{
    m_view.selectItem(nullptr);
    m_view.closeGap();
    m_view.layoutSubviews();
}

void RingDropTarget::dragEnterEvent(QDragEnterEvent* event)
{
    if (!RingDraggingInfo::isAcceptable(event->mimeData())) {
        event->ignore();
        return;
    }
    const RingDraggingInfo info
        = RingDraggingInfo::fromMimeData(event->mimeData(), m_view.toViewPoint(event->position()));
    event->setDropAction(dropActionFor(draggingEntered(info), event->possibleActions()));
    event->accept();
}

void RingDropTarget::dragMoveEvent(QDragMoveEvent* event)
{
    if (!RingDraggingInfo::isAcceptable(event->mimeData())) {
        event->ignore();
        return;
    }
    const RingDraggingInfo info
        = RingDraggingInfo::fromMimeData(event->mimeData(), m_view.toViewPoint(event->position()));
    event->setDropAction(dropActionFor(draggingUpdated(info), event->possibleActions()));
    // No answer rectangle: every move has to come back for the zone search.
    event->accept();
}

void RingDropTarget::dragLeaveEvent(QDragLeaveEvent* event)
{
    // A leave event carries no MIME data or position, so draggingExited gets an empty info and
    // must not rely on its contents.
    draggingExited(RingDraggingInfo());
    event->accept();
}

void RingDropTarget::dropEvent(QDropEvent* event)
{
    const RingDraggingInfo info
        = RingDraggingInfo::fromMimeData(event->mimeData(), m_view.toViewPoint(event->position()));
    // The contents are read afresh at the drop, so they are tested for emptiness again even though
    // the enter event was accepted.
    if (info.isEmpty() || !prepareForDragOperation(info)) {
        event->ignore();
        return;
    }
    if (!performDragOperation(info)) {
        event->ignore();
        return;
    }
    concludeDragOperation(info);
    event->acceptProposedAction();
}
