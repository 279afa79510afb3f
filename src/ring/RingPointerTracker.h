#pragma once

#include "foundation/NotFound.h"

#include <QPointF>
#include <QtGlobal>

class QMouseEvent;
class RingItem;
class RingView;

// The pointer on a ring view: the hovered slot and the magnification it drives, titles on
// hover, clicks and right clicks, and the press that lifts a cell and drags it into the
// insertion gap or onto another cell. It holds the state of the current press; what the user
// did goes to the view's delegate by section and position. Owned by the view.
class RingPointerTracker
{
public:
    explicit RingPointerTracker(RingView& view);

    // Qt's events on the view, in widget coordinates.
    void mouseMoveEvent(QMouseEvent* event);
    void mousePressEvent(QMouseEvent* event);
    void mouseReleaseEvent(QMouseEvent* event);
    void leaveEvent();

    // The cell lifted by the current press and where it came from.
    RingItem* draggedItem() const { return m_draggedItem; }
    qint64 draggedItemOriginalSection() const { return m_draggedItemOriginalSection; }
    qint64 draggedItemOriginalPosition() const { return m_draggedItemOriginalPosition; }
    QPointF draggedItemLastPoint() const { return m_draggedItemLastPoint; }
    bool didDrag() const { return m_didDrag; }
    void setDidDrag(bool didDrag) { m_didDrag = didDrag; }
    // A reload replaces the cells, the lifted one with them.
    void forgetDraggedItem() { m_draggedItem = nullptr; }

private:
    void mouseMoved(QPointF point);
    void showTitles(QPointF point);
    void mouseExited();
    void mouseDown(QPointF point, Qt::KeyboardModifiers modifiers);
    void mouseDragged(QPointF point);
    void mouseUp(QPointF point);
    void rightMouseDown(QPointF point);

    RingView& m_view;
    bool m_pressed = false;
    bool m_didDrag = false;
    RingItem* m_draggedItem = nullptr;
    qint64 m_draggedItemOriginalSection = kNotFound;
    qint64 m_draggedItemOriginalPosition = kNotFound;
    QPointF m_draggedItemLastPoint;
};
