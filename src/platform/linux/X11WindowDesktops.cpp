/*
 * Writes the all-desktops value to the window's property and, for a visible window, also sends it
 * to the window manager as a message. The property alone covers a window not yet shown.
 */
#include "platform/linux/X11WindowDesktops.h"

#include "platform/linux/QtXcbConnection.h"
#include "platform/linux/XcbAtoms.h"
#include "platform/linux/XcbReply.h"

#include <QWindow>

#include <xcb/xcb.h>

namespace {

constexpr uint32_t kAllDesktops = 0xFFFFFFFF;

} // namespace

void X11WindowDesktops::showOnAllDesktops(QWindow* window)
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection || !window)
        return;
    const auto id = xcb_window_t(window->winId());
    // Interned once per connection: the ring asks at every showing, before it is mapped.
    static xcb_connection_t* internedFor = nullptr;
    // XCB_ATOM_NONE doubles as not interned yet, so a failed attempt is repeated at the next call.
    static xcb_atom_t desktop = XCB_ATOM_NONE;
    if (internedFor != connection || desktop == XCB_ATOM_NONE) {
        desktop = internAtom(connection, "_NET_WM_DESKTOP");
        internedFor = connection;
    }
    if (desktop == XCB_ATOM_NONE)
        return;
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &kAllDesktops);

    // A managed window moves only on request to the window manager.
    if (window->isVisible()) {
        // The tree is queried only for its root field, the root of the window's own screen; this
        // waits for the server.
        const auto tree
            = xcbReply(xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
        if (tree) {
            xcb_client_message_event_t message {};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = id;
            message.type = desktop;
            message.data.data32[0] = kAllDesktops;
            message.data.data32[1] = 2; // from a pager-like source: always honoured
            // The message goes to the root with the substructure masks, because that is where a
            // window manager listens for requests about its clients.
            xcb_send_event(connection, 0, tree->root,
                XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                reinterpret_cast<const char*>(&message));
        }
    }
    xcb_flush(connection);
}
