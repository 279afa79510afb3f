/*
 * Takes a snapshot of the held mouse buttons with one blocking round trip to the X server; a
 * missing connection, a missing root window or a failed query reads as no button pressed.
 */
#include "platform/linux/X11MouseButtonState.h"

#include "platform/linux/QtXcbConnection.h"
#include "platform/linux/XcbProtocol.h"
#include "platform/linux/XcbReply.h"

#include <xcb/xcb.h>

Qt::MouseButtons X11MouseButtonState::pressedMouseButtons() const
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection)
        return Qt::NoButton;
    const xcb_window_t root = rootWindow(connection, qtXcbScreenNumber());
    if (root == XCB_WINDOW_NONE)
        return Qt::NoButton;
    const auto reply = xcbReply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr));
    if (!reply)
        return Qt::NoButton;
    Qt::MouseButtons buttons;
    if (reply->mask & XCB_BUTTON_MASK_1)
        buttons |= Qt::LeftButton;
    // X numbers the middle button 2 and the right one 3.
    if (reply->mask & XCB_BUTTON_MASK_2)
        buttons |= Qt::MiddleButton;
    if (reply->mask & XCB_BUTTON_MASK_3)
        buttons |= Qt::RightButton;
    return buttons;
}
