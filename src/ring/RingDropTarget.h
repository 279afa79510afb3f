#pragma once

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class RingDraggingInfo;
class RingView;
enum class RingDragOperation;

// A ring view as the destination of drags from other applications. While a drag passes over
// the ring it opens the insertion gap between cells or marks the cell it would land on; at the
// drop it hands the dragging information to the view's delegate with the address it landed at.
// It never reads the dragged data itself. Owned by the view.
class RingDropTarget
{
public:
    explicit RingDropTarget(RingView& view);

    // The destination steps, in the order of a drag.
    RingDragOperation draggingEntered(const RingDraggingInfo& info);
    RingDragOperation draggingUpdated(const RingDraggingInfo& info);
    void draggingExited(const RingDraggingInfo& info);
    bool prepareForDragOperation(const RingDraggingInfo& info);
    bool performDragOperation(const RingDraggingInfo& info);
    void concludeDragOperation(const RingDraggingInfo& info);

    // Qt's drag events on the view, turned into the steps above.
    void dragEnterEvent(QDragEnterEvent* event);
    void dragMoveEvent(QDragMoveEvent* event);
    void dragLeaveEvent(QDragLeaveEvent* event);
    void dropEvent(QDropEvent* event);

private:
    RingView& m_view;
};
