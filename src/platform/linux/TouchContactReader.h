#pragma once

#include "platform/Touch.h"

#include <QList>

#include <functional>
#include <optional>

struct input_event;
struct libevdev;

// The extent of a touchpad's multi-touch slots and axes.
struct TouchpadGeometry
{
    int slots = 0;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;

    // Empty unless the device is a touchpad: multi-touch slots and positions, a finger tool,
    // and not a touch screen.
    static std::optional<TouchpadGeometry> of(const libevdev* device);
};

// Turns a touchpad's evdev events, as libevdev hands them out, into contact frames: at every
// SYN_REPORT the fingers down (tracking id >= 0), each known by its tracking id and placed
// normalised to 0..1 with y upwards. A touchpad with fewer slots than fingers tells the count
// by its tool keys (BTN_TOOL_TRIPLETAP and up): the fingers no slot tracks then stand at the
// centre of the tracked ones, with identities of their own. After SYN_DROPPED the unfinished
// frame is forgotten and the resync events that follow bring the slots up to date.
class TouchContactReader
{
public:
    using FrameHandler = std::function<void(const TouchList& touching)>;

    // deviceIndex keeps the identities of different touchpads apart.
    TouchContactReader(const TouchpadGeometry& geometry, int deviceIndex, FrameHandler onFrame);

    // The state the device is in when it is opened.
    void load(const libevdev* device);
    void feed(const input_event& event);
    void feed(const input_event* events, qsizetype count);

    TouchList touching() const;

private:
    struct Slot
    {
        int trackingId = -1;
        int x = 0;
        int y = 0;
    };

    Touch touchFor(const Slot& slot) const;
    static int fingersOfTool(int code);

    TouchpadGeometry m_geometry;
    qint64 m_deviceBits;
    FrameHandler m_onFrame;
    QList<Slot> m_committed;
    QList<Slot> m_pending;
    int m_currentSlot = 0;
    int m_committedSlot = 0;
    int m_pendingFingers = 0; // as the tool keys tell
    int m_committedFingers = 0;
};
