#pragma once

#include <QWidget>

#include <functional>

// A small view that reports the pointer entering, leaving and clicking it through callbacks
// set by its owner, and knows whether it is being pressed. Without an enter or leave
// callback the event goes on to the parent.
class MouseSensitiveView : public QWidget
{
    Q_OBJECT

public:
    using MouseBlock = std::function<void(QEvent* event)>;

    explicit MouseSensitiveView(QWidget* parent = nullptr);
    explicit MouseSensitiveView(const QRect& frame, QWidget* parent = nullptr);
    ~MouseSensitiveView() override;

    bool isHighlighted() const { return m_isHighlighted; }
    virtual void setIsHighlighted(bool highlighted);

    void setMouseEnterBlock(MouseBlock block) { m_mouseEnterBlock = std::move(block); }
    void setMouseLeaveBlock(MouseBlock block) { m_mouseLeaveBlock = std::move(block); }
    void setMouseClickBlock(MouseBlock block) { m_mouseClickBlock = std::move(block); }
    const MouseBlock& mouseEnterBlock() const { return m_mouseEnterBlock; }
    const MouseBlock& mouseLeaveBlock() const { return m_mouseLeaveBlock; }
    const MouseBlock& mouseClickBlock() const { return m_mouseClickBlock; }

    bool acceptsFirstMouse() const { return true; }
    // The view itself for a point (parent coordinates) inside its frame; never a child.
    QWidget* hitTest(QPointF pointInParent) const;
    bool hasTrackingArea() const { return hasMouseTracking(); }

protected:
    bool event(QEvent* event) override;
    virtual void mouseEntered(QEvent* event);
    virtual void mouseExited(QEvent* event);
    virtual void mouseMoved(QMouseEvent* event);
    virtual void mouseDragged(QMouseEvent* event);
    virtual void mouseDown(QMouseEvent* event);
    virtual void mouseUp(QMouseEvent* event);

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateTrackingAreas();

    bool m_isHighlighted = false;
    MouseBlock m_mouseEnterBlock;
    MouseBlock m_mouseLeaveBlock;
    MouseBlock m_mouseClickBlock;
};
