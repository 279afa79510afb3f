/*
 * Sends map, raise and unmap requests directly to the X server, bypassing QWindow's show() and
 * hide(). Each change is flushed at once.
 */
#include "platform/linux/X11WindowMapping.h"

#include "platform/linux/QtXcbConnection.h"

#include <QWindow>

#include <xcb/xcb.h>

void X11WindowMapping::map(QWindow* window)
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection || !window)
        return;
    const auto id = xcb_window_t(window->winId());
    xcb_map_window(connection, id);
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    // Mapping keeps the old stacking position, so the raise is a request of its own.
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(connection);
}

void X11WindowMapping::unmap(QWindow* window)
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection || !window)
        return;
    xcb_unmap_window(connection, xcb_window_t(window->winId()));
    xcb_flush(connection);
}

void X11WindowMapping::flush()
{
    if (xcb_connection_t* connection = qtXcbConnection())
        xcb_flush(connection);
}
