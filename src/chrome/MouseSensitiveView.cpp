/*
 * Turns Qt's mouse handlers into a smaller set of overridable steps: enter, leave, move, drag,
 * down and up. A left press sets the highlight and the matching release clears it, running the
 * click callback if the pointer is still inside. Moves and other buttons are ignored by default
 * and so reach the parent, while enter and leave are sent there explicitly when no callback is
 * set.
 */
#include "chrome/MouseSensitiveView.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>

MouseSensitiveView::MouseSensitiveView(QWidget* parent)
    : QWidget(parent)
{
    updateTrackingAreas();
}

MouseSensitiveView::MouseSensitiveView(const QRect& frame, QWidget* parent)
    : MouseSensitiveView(parent)
{
    setGeometry(frame);
}

MouseSensitiveView::~MouseSensitiveView() = default;

void MouseSensitiveView::updateTrackingAreas()
{
    // Moves are wanted whether or not a button is held, over the whole of the view.
    setMouseTracking(true);
}

void MouseSensitiveView::setIsHighlighted(bool highlighted)
{
    m_isHighlighted = highlighted;
}

QWidget* MouseSensitiveView::hitTest(QPointF pointInParent) const
{
    return QRectF(geometry()).contains(pointInParent) ? const_cast<MouseSensitiveView*>(this)
                                                      : nullptr;
}

bool MouseSensitiveView::event(QEvent* event)
{
    // The view takes the pointer for all of its area; its children never do.
    if (event->type() == QEvent::ChildAdded) {
        // Done as each child arrives, so widgets added later by a subclass or owner are covered
        // too; children that are not widgets are passed over.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return QWidget::event(event);
}

void MouseSensitiveView::mouseEntered(QEvent* event)
{
    // A callback replaces the forwarding. Qt does not pass enter and leave events up by itself, so
    // without one the event is sent to the parent by hand.
    if (m_mouseEnterBlock)
        m_mouseEnterBlock(event);
    else if (parentWidget())
        QCoreApplication::sendEvent(parentWidget(), event);
}

void MouseSensitiveView::mouseExited(QEvent* event)
{
    if (m_mouseLeaveBlock)
        m_mouseLeaveBlock(event);
    else if (parentWidget())
        QCoreApplication::sendEvent(parentWidget(), event);
}

void MouseSensitiveView::mouseMoved(QMouseEvent* event)
{
    // Ignored mouse events travel on to the parent.
    event->ignore();
}

void MouseSensitiveView::mouseDragged(QMouseEvent* event)
{
    event->ignore();
}

void MouseSensitiveView::mouseDown(QMouseEvent* event)
{
    // Virtual, so a subclass can change its look here, as CloseButton does with its colour.
    setIsHighlighted(true);
    update();
    event->accept();
}

void MouseSensitiveView::mouseUp(QMouseEvent* event)
{
    const QPointF point = event->position();
    // Cleared before the callback runs, so that it finds the view released. After the callback
    // only the event is touched, not the view.
    setIsHighlighted(false);
    update();
    // Qt delivers the release to the pressed view wherever the pointer is, so dragging out before
    // letting go cancels the click. The far edges are outside: at a width of 30, 29.9 counts and
    // 30 does not.
    const bool inside
        = point.x() >= 0 && point.y() >= 0 && point.x() < width() && point.y() < height();
    if (inside && m_mouseClickBlock)
        m_mouseClickBlock(event);
    event->accept();
}

void MouseSensitiveView::enterEvent(QEnterEvent* event)
{
    mouseEntered(event);
}

void MouseSensitiveView::leaveEvent(QEvent* event)
{
    mouseExited(event);
}

void MouseSensitiveView::mouseMoveEvent(QMouseEvent* event)
{
    // Any held button makes the move a drag, not just the left one.
    if (event->buttons() != Qt::NoButton)
        mouseDragged(event);
    else
        mouseMoved(event);
}

void MouseSensitiveView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mouseDown(event);
    else
        event->ignore();
}

void MouseSensitiveView::mouseReleaseEvent(QMouseEvent* event)
{
    // Other buttons leave the highlight alone, so releasing the right one during a left press does
    // not end it.
    if (event->button() == Qt::LeftButton)
        mouseUp(event);
    else
        event->ignore();
}
