#pragma once

#include "platform/InputMonitor.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <xcb/xcb.h>

class EvdevTouchpads;
class XcbConnection;

// The desktop's input, listened to and never grabbed: XInput 2 raw button and motion events
// of the master devices, selected on the root window only while their tap is on; touchpad
// contact frames from the event devices; and pinches from XInput 2.4 gestures where the
// server has them.
class XInputMonitor : public InputMonitor
{
    Q_OBJECT
public:
    XInputMonitor(XcbConnection* connection, std::unique_ptr<EvdevTouchpads> touchpads,
        QObject* parent = nullptr);
    ~XInputMonitor() override;

    void setTapEnabled(Tap tap, bool enabled) override;
    bool isTapEnabled(Tap tap) const override;
    QPoint mouseLocation() const override;
    void setMouseMovedInterval(std::chrono::milliseconds interval) override;

    // X buttons (1 left, 2 middle, 3 right, 4-7 wheel, 8 and up extra) as button numbers;
    // -1 for the wheel.
    static int buttonNumber(quint32 xButton);
    // The logical button of a physical one under the X pointer mapping (index: physical
    // button - 1); 0 for a button the mapping switches off.
    static quint32 logicalButton(quint32 physicalButton, const QList<quint8>& pointerMapping);

private:
    static constexpr int kTapCount = 4;

    bool setUpExtension();
    void readPointerMapping();
    void updateSelection();
    void handleEvent(const xcb_generic_event_t* event);
    void connectionLost();
    QPoint queryPointer() const;
    void reportMotion(QPoint location);
    void motionIntervalEnded();
    bool& wanted(Tap tap) { return m_wanted[int(tap)]; }
    bool wanted(Tap tap) const { return m_wanted[int(tap)]; }

    QPointer<XcbConnection> m_connection;
    // Raw events name physical buttons; a left-handed mapping swaps what they mean.
    QList<quint8> m_pointerMapping;
    std::unique_ptr<EvdevTouchpads> m_touchpads;
    bool m_wanted[kTapCount] = {};
    quint8 m_xiOpcode = 0;
    bool m_hasRawEvents = false;
    bool m_hasGestures = false;
    bool m_gesturesRefused = false;
    // After each reported movement motion is deselected; at the end of the interval the
    // pointer is looked at instead.
    std::chrono::milliseconds m_motionInterval { 0 };
    bool m_motionPaused = false;
    QTimer m_motionResume;
    QPoint m_lastLocation;
    bool m_locationIsCurrent = false;
};
