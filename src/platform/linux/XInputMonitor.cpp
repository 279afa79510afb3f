/*
 * Turns raw XInput events from the shared X connection into the tap signals of InputMonitor.
 * setTapEnabled() records which taps are wanted, updateSelection() builds one event mask for the
 * root window from those flags, and handleEvent() sorts what arrives and emits. Motion is
 * throttled: after a reported movement it is left out of the mask, and a timer looks at the
 * pointer until it rests. When the connection breaks, the X taps are switched off and their
 * listeners told; switching one on again is what tries to reconnect.
 */
#include "platform/linux/XInputMonitor.h"

#include "foundation/Log.h"
#include "platform/linux/DevicePixelMapping.h"
#include "platform/linux/EvdevTouchpads.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReply.h"

#include <memory>
#include <xcb/xinput.h>

namespace {

// The XCB names here are event numbers, not mask bits, hence the shifts. The server accepts pinch
// events only when all three are selected together, although handleEvent() acts on the begin
// alone.
constexpr quint32 kPinchMask = (1u << XCB_INPUT_GESTURE_PINCH_BEGIN)
    | (1u << XCB_INPUT_GESTURE_PINCH_UPDATE) | (1u << XCB_INPUT_GESTURE_PINCH_END);

} // namespace

XInputMonitor::XInputMonitor(
    XcbConnection* connection, std::unique_ptr<EvdevTouchpads> touchpads, QObject* parent)
    : InputMonitor(parent)
    , m_connection(connection)
    , m_touchpads(std::move(touchpads))
{
    m_motionResume.setSingleShot(true);
    m_motionResume.setTimerType(Qt::PreciseTimer); // never early: the interval is a minimum
    connect(&m_motionResume, &QTimer::timeout, this, &XInputMonitor::motionIntervalEnded);
    setUpExtension();
    connect(connection, &XcbConnection::event, this, &XInputMonitor::handleEvent);
    connect(connection, &XcbConnection::lost, this, &XInputMonitor::connectionLost);
    if (m_touchpads) {
        connect(m_touchpads.get(), &EvdevTouchpads::frame, this, &InputMonitor::gesture);
        // The wanted flag stays set here. A later setTapEnabled(Tap::Touch, true) still retries
        // the devices, because open() comes before the return for an unchanged flag.
        connect(m_touchpads.get(), &EvdevTouchpads::allRemoved, this, [this] {
            if (wanted(Tap::Touch))
                Q_EMIT tapDisabledBySystem(Tap::Touch);
        });
    }
}

XInputMonitor::~XInputMonitor()
{
    // With nothing wanted the mask comes out as 0, which takes our selection off the root window.
    // The connection is shared and may live on, and would otherwise keep receiving these events.
    for (bool& w : m_wanted)
        w = false;
    updateSelection();
}

int XInputMonitor::buttonNumber(quint32 xButton)
{
    switch (xButton) {
    case 1:
        return 0;
    case 2:
        return 2;
    case 3:
        return 1;
    case 4:
    case 5:
    case 6:
    case 7:
        return -1;
    // A button that the pointer mapping switches off arrives as 0 and becomes -5, which the test
    // for 2 and above in handleEvent() drops just like the wheel's -1.
    default:
        return int(xButton) - 5; // 8 and 9, the side buttons, are 3 and 4
    }
}

// With the left-handed mapping {3, 2, 1}, physical button 1 gives 3 and physical 3 gives 1. A
// number outside the mapping passes unchanged, so an empty mapping means that nothing is swapped.
quint32 XInputMonitor::logicalButton(quint32 physicalButton, const QList<quint8>& pointerMapping)
{
    if (physicalButton == 0 || physicalButton > quint32(pointerMapping.size()))
        return physicalButton;
    return pointerMapping.at(qsizetype(physicalButton) - 1);
}

void XInputMonitor::readPointerMapping()
{
    // Emptied first, so that a failed read falls back to unswapped buttons instead of keeping an
    // outdated mapping.
    m_pointerMapping.clear();
    if (!m_connection || !m_connection->isConnected())
        return;
    xcb_connection_t* c = m_connection->handle();
    auto reply = xcbReply(xcb_get_pointer_mapping_reply(c, xcb_get_pointer_mapping(c), nullptr));
    if (!reply)
        return;
    const quint8* map = xcb_get_pointer_mapping_map(reply.get());
    const int length = xcb_get_pointer_mapping_map_length(reply.get());
    // The map points into the reply's own memory, so the bytes are copied out.
    m_pointerMapping = QList<quint8>(map, map + length);
}

bool XInputMonitor::setUpExtension()
{
    m_hasRawEvents = m_hasGestures = false;
    if (!m_connection || !m_connection->isConnected())
        return false;
    readPointerMapping();
    xcb_connection_t* c = m_connection->handle();
    // This data belongs to xcb's cache for the connection and must not be freed, unlike the
    // replies around it.
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_input_id);
    if (!ext || !ext->present) {
        ORVEX_WARN() << "the X server has no XInput extension: pointer triggers are off";
        return false;
    }
    m_xiOpcode = ext->major_opcode;
    // A client has to announce its XInput version before it uses version 2 requests. Gestures came
    // with 2.4: an answer of 2.2 gives raw events but no pinches.
    auto version = xcbReply(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 4), nullptr));
    if (!version || version->major_version < 2) {
        ORVEX_WARN() << "the X server has no XInput 2: pointer triggers are off";
        return false;
    }
    m_hasRawEvents = true;
    m_hasGestures = version->major_version > 2 || version->minor_version >= 4;
    return true;
}

void XInputMonitor::setTapEnabled(Tap tap, bool enabled)
{
    if (tap == Tap::Touch) {
        // Switching on again retries the devices: a touchpad may have come since.
        if (m_touchpads && enabled)
            m_touchpads->open();
        else if (m_touchpads)
            m_touchpads->close();
    } else if (enabled && m_connection && !m_connection->isConnected()) {
        // The opcode and the version flags date from the old connection, so they are queried again
        // before anything is selected on the new one.
        if (m_connection->reconnect())
            setUpExtension();
    }
    // updateSelection() leaves motion out while the pause flag is set, and with the timer stopped
    // nothing else would clear it. Without this reset, a tap switched off and on within an
    // interval would stay silent.
    if (tap == Tap::MouseMoved && !enabled) {
        m_motionResume.stop();
        m_motionPaused = false;
    }
    if (wanted(tap) == enabled)
        return;
    wanted(tap) = enabled;
    updateSelection();
}

void XInputMonitor::setMouseMovedInterval(std::chrono::milliseconds interval)
{
    m_motionInterval = interval;
}

bool XInputMonitor::isTapEnabled(Tap tap) const
{
    if (!wanted(tap))
        return false;
    if (tap == Tap::Touch)
        return m_touchpads && m_touchpads->isOpen();
    return m_connection && m_connection->isConnected() && m_hasRawEvents;
}

// The stored point answers only while reportMotion() is emitting. At other times the pointer may
// have moved on, so the server is asked.
QPoint XInputMonitor::mouseLocation() const
{
    if (m_locationIsCurrent)
        return m_lastLocation;
    return queryPointer();
}

// Blocks for one round trip to the server. Without a connection or a reply the result is (0, 0).
QPoint XInputMonitor::queryPointer() const
{
    if (!m_connection || !m_connection->isConnected())
        return {};
    xcb_connection_t* c = m_connection->handle();
    auto pointer
        = xcbReply(xcb_query_pointer_reply(c, xcb_query_pointer(c, m_connection->root()), nullptr));
    return pointer ? DevicePixelMapping::toLogical(QPoint(pointer->root_x, pointer->root_y))
                   : QPoint();
}

// One selection on the root window for all master devices; Qt's own selections are for
// other windows and devices and stay untouched.
void XInputMonitor::updateSelection()
{
    if (!m_connection || !m_connection->isConnected() || !m_hasRawEvents)
        return;
    // A new selection replaces the client's earlier one for the same window and device, so the
    // mask is built in full each time, and a mask of 0 deselects.
    quint32 mask = 0;
    if (wanted(Tap::OtherMouseDown))
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
    if (wanted(Tap::MouseUp))
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
    if (wanted(Tap::MouseMoved) && !m_motionPaused)
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    const bool pinch = m_hasGestures && !m_gesturesRefused && wanted(Tap::Touch);

    xcb_connection_t* c = m_connection->handle();
    // The request is read as a header with its mask words directly behind it, so bits must follow
    // header. The 1 is the mask length in 32-bit words.
    struct
    {
        xcb_input_event_mask_t header;
        quint32 bits;
    } selection { { XCB_INPUT_DEVICE_ALL_MASTER, 1 }, mask };
    // The checked request waits for the server's verdict. A refused one selects nothing at all, so
    // the button and motion bits are sent again below without the pinch. The refusal is
    // remembered, also across reconnects, and gestures are not asked for again.
    if (pinch) {
        selection.bits = mask | kPinchMask;
        const xcb_void_cookie_t cookie
            = xcb_input_xi_select_events_checked(c, m_connection->root(), 1, &selection.header);
        auto error = xcbReply(xcb_request_check(c, cookie));
        if (!error)
            return;

        // Only one client may take gestures on a window; go on without them.
        m_gesturesRefused = true;
        ORVEX_WARN() << "pinch gestures are not available (X error" << int(error->error_code)
                     << "); the resting-finger trigger goes on without them";
        selection.bits = mask;
    }
    xcb_input_xi_select_events(c, m_connection->root(), 1, &selection.header);
    xcb_flush(c);
}

void XInputMonitor::handleEvent(const xcb_generic_event_t* event)
{
    // Every client hears of a new pointer mapping (xmodmap, the desktop's mouse settings).
    if ((event->response_type & 0x7f) == XCB_MAPPING_NOTIFY) {
        if (reinterpret_cast<const xcb_mapping_notify_event_t*>(event)->request
            == XCB_MAPPING_POINTER)
            readPointerMapping();
        return;
    }
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return;
    auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    // Generic events of all extensions share one type, and event_type has a meaning only within
    // its own extension.
    if (ge->extension != m_xiOpcode)
        return;
    switch (ge->event_type) {
    case XCB_INPUT_RAW_MOTION:
        if (!wanted(Tap::MouseMoved) || m_motionPaused)
            break; // sent before the pause took effect
        reportMotion(queryPointer());
        // The flag is tested again because a listener may have switched the tap off during
        // mouseMoved(); pausing then would undo the reset in setTapEnabled(). An interval of 0
        // reports every raw motion without a pause.
        if (m_motionInterval.count() > 0 && wanted(Tap::MouseMoved)) {
            m_motionPaused = true;
            updateSelection();
            m_motionResume.start(m_motionInterval);
        }
        break;
    case XCB_INPUT_RAW_BUTTON_PRESS: {
        if (!wanted(Tap::OtherMouseDown))
            break;
        auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event);
        // The mapping comes first, then the renumbering: physical 2 under {3, 2, 1} stays 2 and is
        // emitted as 2, while left and right end up as 0 and 1 and are dropped.
        const int number = buttonNumber(logicalButton(raw->detail, m_pointerMapping));
        if (number >= 2)
            Q_EMIT otherMouseDown(number);
        break;
    }
    case XCB_INPUT_RAW_BUTTON_RELEASE: {
        auto* raw = reinterpret_cast<const xcb_input_raw_button_release_event_t*>(event);
        if (wanted(Tap::MouseUp) && logicalButton(raw->detail, m_pointerMapping) == 1)
            Q_EMIT leftMouseUp();
        break;
    }
    case XCB_INPUT_GESTURE_PINCH_BEGIN:
        if (wanted(Tap::Touch))
            Q_EMIT magnify();
        break;
    default:
        break;
    }
}

void XInputMonitor::reportMotion(QPoint location)
{
    m_lastLocation = location;
    m_locationIsCurrent = true; // spares the listener a second round trip
    Q_EMIT mouseMoved();
    m_locationIsCurrent = false;
}

// While the pointer keeps moving, one look at it per interval stands for the movements of
// that interval; once it rests, raw motion wakes us again.
void XInputMonitor::motionIntervalEnded()
{
    if (!wanted(Tap::MouseMoved))
        return;
    // Say (10, 10) was reported last. If the pointer is now at (14, 10), that is reported and
    // another interval starts; if it is still there at the next timeout, raw motion is selected
    // again.
    const QPoint location = queryPointer();
    if (location != m_lastLocation && m_connection && m_connection->isConnected()) {
        reportMotion(location);
        if (wanted(Tap::MouseMoved))
            m_motionResume.start(m_motionInterval);
        return;
    }
    m_motionPaused = false;
    updateSelection();
}

void XInputMonitor::connectionLost()
{
    ORVEX_WARN() << "input listening and the global shortcut are off until the X connection "
                    "comes back";
    m_hasRawEvents = m_hasGestures = false;
    m_motionResume.stop();
    m_motionPaused = false;
    // Touch is left out because its contact frames come from the event devices, not from the X
    // server.
    for (Tap tap : { Tap::OtherMouseDown, Tap::MouseUp, Tap::MouseMoved }) {
        if (wanted(tap)) {
            // Cleared before the signal, so that a slot which switches the tap on again counts as
            // a change in setTapEnabled() and is not overwritten afterwards.
            wanted(tap) = false;
            Q_EMIT tapDisabledBySystem(tap);
        }
    }
}
