#pragma once

#include <xcb/xcb.h>

// The protocol messages Orvex sends to the X server and the window manager, one helper each.

// The root window of the screen (0 is the first); XCB_WINDOW_NONE when there is no such screen.
xcb_window_t rootWindow(xcb_connection_t* connection, int screen);

// The source of an activation request as the window manager weighs it.
enum class ActivationSource : uint32_t {
    Application = 1, // a normal application: the window manager may refuse to steal focus
    Pager = 2, // a pager or task bar acting for the user: obeyed at once
};

// An asynchronous error of a request nobody waits on arrives among the events (response type
// 0): logs it with its error, major and minor code and answers true, so that the event loops
// of Orvex's own connections pass it on to nobody.
bool logIfError(const xcb_generic_event_t* event);

// The atoms of the requests below. An atom's number holds for the connection it was interned
// on, so each connection interns them once.
struct WindowManagerAtoms
{
    xcb_atom_t activeWindow = XCB_ATOM_NONE; // _NET_ACTIVE_WINDOW
    xcb_atom_t closeWindow = XCB_ATOM_NONE; // _NET_CLOSE_WINDOW

    // One round trip.
    static WindowManagerAtoms intern(xcb_connection_t* connection);
};

// Asks the window manager to activate (raise and focus) the window with a _NET_ACTIVE_WINDOW
// client message to the root of the window's screen. Checked: returns the request's cookie
// so the caller can wait for the server to have handled it.
xcb_void_cookie_t requestActivation(xcb_connection_t* connection, const WindowManagerAtoms& atoms,
    xcb_window_t root, xcb_window_t window, ActivationSource source, xcb_timestamp_t time);

// Asks the window manager to close the window (_NET_CLOSE_WINDOW to the root, from a pager),
// as its close button would. Checked, like requestActivation.
xcb_void_cookie_t requestClose(xcb_connection_t* connection, const WindowManagerAtoms& atoms,
    xcb_window_t root, xcb_window_t window);
