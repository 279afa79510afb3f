#include "platform/linux/X11KeyboardFocus.h"

#include "platform/linux/QtXcbConnection.h"
#include "platform/linux/XcbProtocol.h"

#include <QEvent>
#include <QWindow>

#include <xcb/xcb.h>

void X11KeyboardFocus::takeFocus(QWindow* window)
{
    if (!window)
        return;
    if (m_pending && m_pending != window)
        m_pending->removeEventFilter(this);
    if (window->isExposed()) {
        m_pending = nullptr;
        activateNow(window);
        return;
    }
    m_pending = window;
    window->installEventFilter(this);
}

bool X11KeyboardFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pending && event->type() == QEvent::Expose) {
        QWindow* window = m_pending;
        window->removeEventFilter(this);
        m_pending = nullptr;
        if (window->isVisible())
            activateNow(window);
    }
    return false;
}

void X11KeyboardFocus::activateNow(QWindow* window)
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection)
        return;
    const auto target = xcb_window_t(window->winId());
    // A window the window manager leaves alone is not its to activate: the focus alone does.
    if (!(window->flags() & Qt::BypassWindowManagerHint)) {
        if (!m_atoms)
            m_atoms = WindowManagerAtoms::intern(connection);
        const xcb_void_cookie_t cookie
            = requestActivation(connection, *m_atoms, rootWindow(connection, qtXcbScreenNumber()),
                target, ActivationSource::Pager, XCB_CURRENT_TIME);
        xcb_discard_reply(connection, cookie.sequence);
    }
    // Setting the focus on a window that is not viewable is a BadMatch error. An exposed
    // window is viewable; should it have gone meanwhile, the error is dropped unseen instead
    // of asking the server first and waiting for its answer.
    if (window->isExposed()) {
        const xcb_void_cookie_t cookie = xcb_set_input_focus_checked(
            connection, XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME);
        xcb_discard_reply(connection, cookie.sequence);
    }
    xcb_flush(connection);
}
