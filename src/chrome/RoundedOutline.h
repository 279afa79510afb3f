#pragma once

#include <QObject>
#include <QPainterPath>

#include <functional>

class QWidget;

// Keeps a top-level window's outline right with and without a compositing manager. With one,
// the window has per-pixel alpha and paints its own soft edge; without one, transparent
// pixels would show black, so the window is cut to its outline with a mask instead. Follows
// the compositor starting and stopping, and the window's size.
class RoundedOutline : public QObject
{
    Q_OBJECT

public:
    using Outline = std::function<QPainterPath(QSize size)>;

    // Installs itself on `window` (a top-level widget, before it is first shown) and lives
    // as long as it.
    RoundedOutline(QWidget* window, Outline outline);

    bool compositingActive() const { return m_compositingActive; }
    void update();

Q_SIGNALS:
    void compositingChanged(bool active);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    Outline m_outline;
    bool m_compositingActive = false;
};
