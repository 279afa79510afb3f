#pragma once

#include <QPointF>
#include <QWidget>

class BezelView;
class RoundedOutline;
class WindowDragMover;

// A floating window with rounded corners and a thin white edge, moved by dragging its
// background. Its controls live in blurView(), above the edge. There is no blur behind
// windows on X11: with a compositing manager the background is a translucent white fill
// with soft corners, without one the window is cut to its rounded outline and the fill is
// opaque.
class RoundedEffectsWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kCornerRadius = 10.0;
    static constexpr double kMaskInset = 1.0;
    static constexpr double kStrokeInset = 1.5;
    static constexpr double kStrokeWidth = 1.0;

    explicit RoundedEffectsWindow(QWidget* parent = nullptr);

    QWidget* blurView() const { return m_blurView; }
    BezelView* strokeView() const { return m_strokeView; }
    QPointF originalMouseLocation() const;
    QPointF originalWindowLocation() const;

    // Moves the controls a window made from an interface file put on itself into blurView(),
    // in their order, above the edge.
    void adoptChildren();
    // Redraws the edge and the outline for the current size; also run on every resize.
    void updateMask();
    bool compositingActive() const;

    static QPainterPath outline(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_blurView = nullptr;
    BezelView* m_strokeView = nullptr;
    RoundedOutline* m_outline = nullptr;
    WindowDragMover* m_dragMover = nullptr;
};
