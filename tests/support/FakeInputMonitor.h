#pragma once

#include "platform/InputMonitor.h"

#include <QSet>

// Taps switched by hand; tests emit the events themselves. Taps in m_unavailable cannot be
// switched on, as when the system lacks the device.
class FakeInputMonitor : public InputMonitor
{
    Q_OBJECT
public:
    using InputMonitor::InputMonitor;

    void setTapEnabled(Tap tap, bool enabled) override
    {
        if (enabled && !m_unavailable.contains(tap))
            m_enabled.insert(tap);
        else
            m_enabled.remove(tap);
        ++m_switches;
    }
    bool isTapEnabled(Tap tap) const override { return m_enabled.contains(tap); }
    QPoint mouseLocation() const override { return m_mouseLocation; }
    void setMouseMovedInterval(std::chrono::milliseconds interval) override
    {
        m_mouseMovedInterval = interval;
    }

    // As the system does it: the tap goes off and its owner hears of it.
    void disableBySystem(Tap tap)
    {
        m_enabled.remove(tap);
        Q_EMIT tapDisabledBySystem(tap);
    }
    // Events only reach the program through taps that are on.
    void sendLeftMouseUp()
    {
        if (isTapEnabled(Tap::MouseUp))
            Q_EMIT leftMouseUp();
    }
    void sendOtherMouseDown(int button)
    {
        if (isTapEnabled(Tap::OtherMouseDown))
            Q_EMIT otherMouseDown(button);
    }
    void sendMouseMoved(QPoint location)
    {
        m_mouseLocation = location;
        if (isTapEnabled(Tap::MouseMoved))
            Q_EMIT mouseMoved();
    }
    void sendGesture(const TouchList& touching)
    {
        if (isTapEnabled(Tap::Touch))
            Q_EMIT gesture(touching);
    }
    void sendMagnify()
    {
        if (isTapEnabled(Tap::Touch))
            Q_EMIT magnify();
    }

    QSet<Tap> m_enabled;
    QSet<Tap> m_unavailable;
    QPoint m_mouseLocation;
    std::chrono::milliseconds m_mouseMovedInterval { 0 };
    int m_switches = 0;
};
