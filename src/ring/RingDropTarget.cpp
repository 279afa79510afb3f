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

#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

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
    const double total = view.sumOfRelativeSizes();
    const double unit = total > 0 ? kTwoPi / total : 0.0;
    double arc = view.startArc();
    const QList<QList<RingItem*>> sections = view.sections();
    for (qint64 s = 0; s < sections.size(); ++s) {
        for (qint64 p = 0; p < sections[s].size(); ++p) {
            const double a = view.relativeSizeOfItemInSection(s, p) * unit;
            const bool accepting = view.delegate() && view.delegate()->canDrop(&view, info, s, p);
            const RingDropZone::Kind zone = RingDropZone::of(angle, arc, a, accepting);
            if (zone == RingDropZone::Kind::GapBefore || zone == RingDropZone::Kind::GapAfter) {
                view.openGap(s, zone == RingDropZone::Kind::GapAfter ? p + 1 : p);
                return RingDragOperation::Copy;
            }
            if (zone == RingDropZone::Kind::Target) {
                view.markTarget(sections[s][p]);
                return RingDragOperation::Generic;
            }
            arc += a;
        }
    }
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
    return m_view.delegate() != nullptr;
}

bool RingDropTarget::performDragOperation(const RingDraggingInfo& info)
{
    RingView& view = m_view;
    view.selectItem(nullptr);
    view.closeGap();
    if (view.delegate()) {
        const double angle = RingGeometry::angleOfPoint(info.draggingLocation(), view.size());
        const double total = view.sumOfRelativeSizes();
        const double unit = total > 0 ? kTwoPi / total : 0.0;
        double arc = view.startArc();
        const QList<QList<RingItem*>> sections = view.sections();
        for (qint64 s = 0; s < sections.size(); ++s) {
            for (qint64 p = 0; p < sections[s].size(); ++p) {
                const double a = view.relativeSizeOfItemInSection(s, p) * unit;
                const bool accepting = view.delegate()->canDrop(&view, info, s, p);
                const RingDropZone::Kind zone = RingDropZone::of(angle, arc, a, accepting);
                if (zone == RingDropZone::Kind::Target)
                    return view.delegate()->didDrop(&view, info, s, p);
                if (zone != RingDropZone::Kind::None && view.dataSource()
                    && view.dataSource()->sectionSupportsDrop(&view, s))
                    return view.delegate()->didReceiveDrag(
                        &view, info, s, zone == RingDropZone::Kind::GapAfter ? p + 1 : p);
                arc += a;
            }
        }
    }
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
    draggingExited(RingDraggingInfo());
    event->accept();
}

void RingDropTarget::dropEvent(QDropEvent* event)
{
    const RingDraggingInfo info
        = RingDraggingInfo::fromMimeData(event->mimeData(), m_view.toViewPoint(event->position()));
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
