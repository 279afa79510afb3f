#include "platform/linux/X11KeyboardFocus.h"

#include "platform/linux/QtXcbConnection.h"
#include "platform/linux/XcbAtoms.h"

#include <QEvent>
#include <QWindow>

#include <cstring>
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
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        static const xcb_atom_t activeWindow = internAtom(connection, "_NET_ACTIVE_WINDOW");

        xcb_client_message_event_t message;
        memset(&message, 0, sizeof(message));
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target;
        message.type = activeWindow;
        message.data.data32[0] = 2; // source: pager
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, screen->root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&message));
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
