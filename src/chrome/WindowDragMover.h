#pragma once

#include <QObject>
#include <QPointF>

class QWidget;

// Moves a top-level window with the pointer while its background is dragged with the left
// button: the origin follows the pointer's movement since the press exactly, however fast
// the pointer moves. Presses that a child control takes never reach it.
class WindowDragMover : public QObject
{
    Q_OBJECT

public:
    explicit WindowDragMover(QWidget* window);

    QPointF originalMouseLocation() const { return m_originalMouseLocation; }
    QPointF originalWindowLocation() const { return m_originalWindowLocation; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QPointF m_originalMouseLocation;
    QPointF m_originalWindowLocation;
    bool m_dragging = false;
};
