#pragma once

#include "platform/PlatformService.h"
#include "platform/Touch.h"

#include <QObject>
#include <QPoint>

#include <chrono>

// Watches the whole desktop's input without taking it from anybody: four taps that can be
// switched on and off, each reporting one kind of event. A tap is off until switched on.
class InputMonitor : public QObject, public PlatformService<InputMonitor>
{
    Q_OBJECT
public:
    enum class Tap {
        Touch, // touchpad contact frames and pinches
        OtherMouseDown, // presses of buttons other than left and right
        MouseUp, // releases of the left button
        MouseMoved, // pointer movement
    };
    Q_ENUM(Tap)

    using QObject::QObject;

    // Switching a tap on that the system cannot serve leaves it off; isTapEnabled tells.
    virtual void setTapEnabled(Tap tap, bool enabled) = 0;
    virtual bool isTapEnabled(Tap tap) const = 0;

    // Reports at most one movement per interval (zero: every one). The monitor may stop
    // listening for the rest of an interval, so the movements in between cost nothing.
    virtual void setMouseMovedInterval(std::chrono::milliseconds interval) = 0;

    // The pointer in global screen coordinates (Qt's: y grows downwards).
    virtual QPoint mouseLocation() const = 0;

Q_SIGNALS:
    void leftMouseUp();
    // Buttons count 0 left, 1 right, 2 middle, then the extra buttons 3, 4, ...
    void otherMouseDown(int buttonNumber);
    void mouseMoved();
    // One contact frame of a touchpad with the fingers touching it (never empty).
    void gesture(const TouchList& touching);
    // A pinch began.
    void magnify();
    // The system switched a tap off (device gone, connection lost); switching it on again
    // retries.
    void tapDisabledBySystem(InputMonitor::Tap tap);
};
