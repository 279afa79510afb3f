/*
 * Tells whether a compositing manager runs by looking at who owns the screen's _NET_WM_CM_S
 * selection: asked once in the constructor, then followed through XFixes events that Qt hands to
 * nativeEventFilter(). Both paths write m_compositing, but only the event path, through
 * setCompositing(), emits the signal. The selection atom and event base are stored before the
 * filter is installed, because the filter compares events with them.
 */
#include "platform/linux/X11CompositorWatch.h"

#include "foundation/Log.h"
#include "platform/linux/QtXcbConnection.h"
#include "platform/linux/XcbAtoms.h"
#include "platform/linux/XcbProtocol.h"
#include "platform/linux/XcbReply.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace { } // namespace

X11CompositorWatch::X11CompositorWatch()
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection) {
        ORVEX_LOG() << "no X connection: windows are shaped as without a compositor";
        return;
    }
    const int screen = qtXcbScreenNumber();
    const xcb_window_t root = rootWindow(connection, screen);
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    const xcb_atom_t selection = internAtom(connection, name.constData());
    if (selection == XCB_ATOM_NONE || root == XCB_WINDOW_NONE)
        return;
    m_selection = selection;

    const auto owner = xcbReply(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, m_selection), nullptr));
    // A failed query gives a null reply and counts as no compositor.
    m_compositing = owner && owner->owner != XCB_WINDOW_NONE;

    // The returned data belongs to xcb's cache and must not be freed, unlike the replies.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present) {
        ORVEX_LOG() << "XFixes missing: the compositor is checked only at start";
        return;
    }
    // XFixes wants its version asked before any other request.
    const auto version = xcbReply(xcb_xfixes_query_version_reply(connection,
        xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    // The server assigns extension event numbers at run time, so the base has to be kept to
    // recognise the event later.
    m_xfixesEventBase = xfixes->first_event;
    xcb_xfixes_select_selection_input(connection, root, m_selection,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // Nothing after this waits for an answer, so without the flush the selection request could
    // stay in the output buffer and no events would come.
    xcb_flush(connection);
    qGuiApp->installNativeEventFilter(this);
    m_watching = true;
}

X11CompositorWatch::~X11CompositorWatch()
{
    // m_watching stays false after every early return of the constructor, and qGuiApp is null once
    // the application object is gone.
    if (m_watching && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

bool X11CompositorWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off: 0xD7 compares as
    // 0x57.
    if ((event->response_type & ~0x80) != m_xfixesEventBase + XCB_XFIXES_SELECTION_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != m_selection)
        return false;
    // The other two subtypes report the owner's window destroyed or its client closed, so both
    // mean no compositor.
    setCompositing(notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER
        && notify->owner != XCB_WINDOW_NONE);
    return false;
}

void X11CompositorWatch::setCompositing(bool compositing)
{
    // One compositor replacing another sets a new owner while the state is already true; that is
    // no change and emits nothing.
    if (m_compositing == compositing)
        return;
    m_compositing = compositing;
    ORVEX_LOG() << (compositing ? "compositing manager started" : "compositing manager stopped");
    Q_EMIT compositingChanged(compositing);
}
