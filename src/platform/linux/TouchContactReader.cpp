/*
 * Tracks contacts in two copies of the slot state: events change the pending copy, and SYN_REPORT
 * copies it to the committed one, from which touching() builds its list. The current slot and the
 * tool-key count are kept in the same two copies. load() fills both from the device and belongs
 * before the first feed(), because evdev reports only changes. The geometry read by
 * TouchpadGeometry::of() sets the number of slots and the scale of the positions.
 */
#include "platform/linux/TouchContactReader.h"

#include <algorithm>
#include <array>
#include <libevdev/libevdev.h>
#include <linux/input.h>

std::optional<TouchpadGeometry> TouchpadGeometry::of(const libevdev* device)
{
    auto* dev = const_cast<libevdev*>(device); // libevdev's queries take non-const pointers
    if (!dev || !libevdev_has_event_code(dev, EV_ABS, ABS_MT_SLOT)
        || !libevdev_has_event_code(dev, EV_ABS, ABS_MT_POSITION_X)
        || !libevdev_has_event_code(dev, EV_ABS, ABS_MT_POSITION_Y)
        || !libevdev_has_event_code(dev, EV_KEY, BTN_TOOL_FINGER)
        || libevdev_has_property(dev, INPUT_PROP_DIRECT))
        return std::nullopt;
    TouchpadGeometry g;
    g.slots = libevdev_get_num_slots(dev);
    if (g.slots <= 0)
        return std::nullopt;
    // Both axes were found present above, so neither pointer is null here.
    const input_absinfo* x = libevdev_get_abs_info(dev, ABS_MT_POSITION_X);
    const input_absinfo* y = libevdev_get_abs_info(dev, ABS_MT_POSITION_Y);
    g.minX = x->minimum;
    g.maxX = x->maximum;
    g.minY = y->minimum;
    g.maxY = y->maximum;
    return g;
}

namespace {

// Identities of the fingers that only the tool keys count: above every tracking id.
constexpr quint32 kUntrackedIdentityBase = 0xffff0000u;
// The order carries the count: fingersOfTool() turns index 2, BTN_TOOL_TRIPLETAP, into 3.
constexpr std::array kToolKeys { BTN_TOOL_FINGER, BTN_TOOL_DOUBLETAP, BTN_TOOL_TRIPLETAP,
    BTN_TOOL_QUADTAP, BTN_TOOL_QUINTTAP };

} // namespace

int TouchContactReader::fingersOfTool(int code)
{
    const auto* found = std::find(kToolKeys.begin(), kToolKeys.end(), code);
    return found == kToolKeys.end() ? 0 : int(found - kToolKeys.begin()) + 1;
}

TouchContactReader::TouchContactReader(
    const TouchpadGeometry& geometry, int deviceIndex, FrameHandler onFrame)
    : m_geometry(geometry)
    , m_deviceBits(qint64(deviceIndex) << 32)
    , m_onFrame(std::move(onFrame))
    , m_committed(std::max(geometry.slots, 0))
    , m_pending(m_committed)
{ }

void TouchContactReader::load(const libevdev* device)
{
    auto* dev = const_cast<libevdev*>(device);
    for (int i = 0; i < m_pending.size(); ++i) {
        Slot& slot = m_pending[i];
        slot.trackingId = libevdev_get_slot_value(dev, unsigned(i), ABS_MT_TRACKING_ID);
        slot.x = libevdev_get_slot_value(dev, unsigned(i), ABS_MT_POSITION_X);
        slot.y = libevdev_get_slot_value(dev, unsigned(i), ABS_MT_POSITION_Y);
    }
    // Later events name a slot only when it changes, so the one in use now must be known.
    m_currentSlot = libevdev_get_current_slot(dev);
    m_pendingFingers = 0;
    for (const int key : kToolKeys) {
        if (libevdev_get_event_value(dev, EV_KEY, unsigned(key)) > 0)
            m_pendingFingers = fingersOfTool(key);
    }
    m_committed = m_pending;
    m_committedSlot = m_currentSlot;
    m_committedFingers = m_pendingFingers;
}

void TouchContactReader::feed(const input_event* events, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        feed(events[i]);
}

void TouchContactReader::feed(const input_event& event)
{
    if (event.type == EV_SYN) {
        if (event.code == SYN_REPORT) {
            m_committed = m_pending;
            m_committedSlot = m_currentSlot;
            m_committedFingers = m_pendingFingers;
            const TouchList fingers = touching();
            // With no tracked finger down the handler is not called, so it never receives an empty
            // list.
            if (!fingers.isEmpty() && m_onFrame)
                m_onFrame(fingers);
        } else if (event.code == SYN_DROPPED) {
            m_pending = m_committed;
            m_currentSlot = m_committedSlot;
            m_pendingFingers = m_committedFingers;
        }
        return;
    }
    if (event.type == EV_KEY) {
        if (const int fingers = fingersOfTool(event.code)) {
            // A report may carry the press of one tool key and the release of another in either
            // order. A release therefore clears the count only if it is still that key's:
            // TRIPLETAP down, then DOUBLETAP up, leaves 3.
            if (event.value)
                m_pendingFingers = fingers;
            else if (m_pendingFingers == fingers)
                m_pendingFingers = 0;
        }
        return;
    }
    if (event.type != EV_ABS)
        return;
    if (event.code == ABS_MT_SLOT) {
        m_currentSlot = event.value; // may lie outside the slots: its events are then ignored
        return;
    }
    if (m_currentSlot < 0 || m_currentSlot >= m_pending.size())
        return;
    Slot& slot = m_pending[m_currentSlot];
    switch (event.code) {
    case ABS_MT_TRACKING_ID:
        slot.trackingId = event.value;
        break;
    case ABS_MT_POSITION_X:
        slot.x = event.value;
        break;
    case ABS_MT_POSITION_Y:
        slot.y = event.value;
        break;
    default:
        break;
    }
}

TouchList TouchContactReader::touching() const
{
    TouchList list;
    QPointF sum;
    for (const Slot& slot : m_committed) {
        if (slot.trackingId >= 0) {
            list.append(touchFor(slot));
            sum += list.last().normalizedPosition;
        }
    }
    const qsizetype tracked = list.size();
    if (tracked == 0)
        return list; // no place to put the untracked ones
    const QPointF centre = sum / qreal(tracked);
    // With two slots tracked and a tool count of 3, this runs once, for i = 2, and adds identity
    // 0xffff0002 at the centre. A count no larger than the tracked fingers adds nothing.
    for (qsizetype i = tracked; i < m_committedFingers; ++i)
        list.append({ m_deviceBits | qint64(kUntrackedIdentityBase + quint32(i)), centre });
    return list;
}

Touch TouchContactReader::touchFor(const Slot& slot) const
{
    // Maps the axis range to 0..1 and clamps values outside it: in 100..1100, 350 becomes 0.25,
    // which as a y position is then flipped to 0.75. An empty or reversed range gives 0 rather
    // than a division by zero.
    auto normalised = [](int value, int min, int max) {
        if (max <= min)
            return 0.0;
        return std::clamp(double(value - min) / double(max - min), 0.0, 1.0);
    };
    // The device index fills the upper 32 bits and the tracking id the lower: index 1 with id 5
    // gives 0x100000005.
    return Touch { m_deviceBits | qint64(quint32(slot.trackingId)),
        QPointF(normalised(slot.x, m_geometry.minX, m_geometry.maxX),
            1.0 - normalised(slot.y, m_geometry.minY, m_geometry.maxY)) };
}
