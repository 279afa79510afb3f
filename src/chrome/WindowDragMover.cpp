/*
 * Filters a window's mouse events and turns left-button drags into moves, measured from the
 * positions recorded at the press.
 */
#include "chrome/WindowDragMover.h"

#include <QMouseEvent>
#include <QWidget>

WindowDragMover::WindowDragMover(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    m_window->installEventFilter(this);
}

bool WindowDragMover::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        m_dragging = mouse->button() == Qt::LeftButton;
        m_originalMouseLocation = mouse->globalPosition();
        m_originalWindowLocation = m_window->pos();
        return m_dragging;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_dragging || !(mouse->buttons() & Qt::LeftButton))
            return false;
        // Measuring from the press keeps rounding from adding up: pressed at (100, 100) with the
        // window at (40, 30), a pointer at (110, 95) puts the window at (50, 25).
        const QPointF moved = mouse->globalPosition() - m_originalMouseLocation;
        m_window->move((m_originalWindowLocation + moved).toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        return false;
    default:
        return false;
    }
}
