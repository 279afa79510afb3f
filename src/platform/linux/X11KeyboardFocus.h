#pragma once

#include "platform/KeyboardFocus.h"
#include "platform/linux/XcbProtocol.h"

#include <QObject>
#include <QPointer>

// Activates the window the way a pager does (_NET_ACTIVE_WINDOW with source 2), which
// window managers honour without their focus-stealing checks, and sets the input focus
// itself for window managers that ignore the message; a window the window manager does not
// manage only gets the input focus. Waits for the window's first expose when it is not
// mapped yet.
class X11KeyboardFocus : public QObject, public KeyboardFocus
{
    Q_OBJECT
public:
    void takeFocus(QWindow* window) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activateNow(QWindow* window);

    QPointer<QWindow> m_pending;
    // Interned on the first activation, on Qt's connection, which lasts the whole run.
    std::optional<WindowManagerAtoms> m_atoms;
};
