#include "platform/linux/XcbProtocol.h"

#include "foundation/Log.h"
#include "platform/linux/XcbAtoms.h"

xcb_window_t rootWindow(xcb_connection_t* connection, int screen)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem; xcb_screen_next(&it), ++i) {
        if (i == screen)
            return it.data->root;
    }
    return XCB_WINDOW_NONE;
}

bool logIfError(const xcb_generic_event_t* event)
{
    if (event->response_type != 0)
        return false;
    const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event);
    ORVEX_WARN() << "X error" << int(error->error_code) << "for request" << int(error->major_code)
                 << "minor" << int(error->minor_code) << "resource" << error->resource_id;
    return true;
}

WindowManagerAtoms WindowManagerAtoms::intern(xcb_connection_t* connection)
{
    const char* const names[] = { "_NET_ACTIVE_WINDOW", "_NET_CLOSE_WINDOW" };
    xcb_atom_t atoms[] = { XCB_ATOM_NONE, XCB_ATOM_NONE };
    internAtoms(connection, names, 2, atoms);
    return { atoms[0], atoms[1] };
}

namespace {

// A request to the window manager about one window, sent to the root as such requests must be.
xcb_void_cookie_t sendToWindowManager(xcb_connection_t* connection, xcb_window_t root,
    xcb_window_t window, xcb_atom_t type, uint32_t first, uint32_t second, uint32_t third = 0)
{
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    message.data.data32[0] = first;
    message.data.data32[1] = second;
    message.data.data32[2] = third;
    return xcb_send_event_checked(connection, 0, root,
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&message));
}

} // namespace

xcb_void_cookie_t requestActivation(xcb_connection_t* connection, const WindowManagerAtoms& atoms,
    xcb_window_t root, xcb_window_t window, ActivationSource source, xcb_timestamp_t time)
{
    // The last word: our own window is not the active one.
    return sendToWindowManager(
        connection, root, window, atoms.activeWindow, uint32_t(source), time, 0);
}

xcb_void_cookie_t requestClose(xcb_connection_t* connection, const WindowManagerAtoms& atoms,
    xcb_window_t root, xcb_window_t window)
{
    return sendToWindowManager(connection, root, window, atoms.closeWindow, XCB_CURRENT_TIME,
        uint32_t(ActivationSource::Pager));
}
