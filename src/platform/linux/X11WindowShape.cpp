/*
 * Cuts a window to an ellipse, or restores its full rectangle, through the bounding region of the
 * X Shape extension. setEllipse() and clear() do not look for the extension themselves, so
 * canCut() has to have answered true before.
 */
#include "platform/linux/X11WindowShape.h"

#include "platform/linux/QtXcbConnection.h"

#include <QRegion>
#include <QWindow>

#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

bool X11WindowShape::canCut() const
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection)
        return false;
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
    return shape && shape->present;
}

void X11WindowShape::setEllipse(QWindow* window, const QRect& bounds)
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection || !window)
        return;
    const qreal ratio = window->devicePixelRatio();
    // Bounds come in Qt's logical units while X counts pixels: at a ratio of 1.5, a 40x40 square
    // at 10,10 becomes 60x60 at 15,15.
    const QRect pixels(bounds.topLeft() * ratio, bounds.size() * ratio);
    const QRegion ellipse(pixels, QRegion::Ellipse);
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(size_t(ellipse.rectCount()));
    for (const QRect& r : ellipse) {
        rectangles.push_back(
            { int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height()) });
    }
    // QRegion keeps its rectangles in y-x bands, which spares the server sorting them.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
        XCB_CLIP_ORDERING_YX_BANDED, xcb_window_t(window->winId()), 0, 0,
        uint32_t(rectangles.size()), rectangles.data());
    xcb_flush(connection);
}

void X11WindowShape::clear(QWindow* window)
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection || !window)
        return;
    // XCB_NONE as the mask removes the bounding shape instead of setting an empty one, which would
    // hide the window.
    xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
        xcb_window_t(window->winId()), 0, 0, XCB_NONE);
    xcb_flush(connection);
}
