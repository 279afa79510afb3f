#pragma once

#include "platform/InputMonitor.h"
#include "settings/CircleDetector.h"
#include "settings/RestDetector.h"
#include "settings/SettingValues.h"
#include "settings/ShowRequests.h"
#include "settings/SpreadDetector.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

class AppSettings;
class HotKeyRegistrar;
class QTimer;

// The activation triggers owned by the settings store: the global shortcut, which always
// runs, and the one pointer trigger the gesture setting chooses, fed by the listen-only
// input taps. They ask for the ring to show, and to hide on every left-button release. A
// watchdog switches on again every eight seconds the taps the system switched off.
class ActivationTriggers : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWatchdogIntervalMs = 8000;
    static inline const QString kShortcutPreferenceKey = QStringLiteral("GlobalShortcut");

    explicit ActivationTriggers(AppSettings* settings);
    ~ActivationTriggers() override;

    void startHandlers();
    void stopHandlers();
    void checkHandlers();

    // The extra mouse button that a button setting waits for.
    static int wantedButtonNumber(GestureSetting gestureSetting);

    QTimer* watchdogTimer() const { return m_watchdogTimer; }
    const RestDetector& restDetector() const { return m_rest; }
    const SpreadDetector& spreadDetector() const { return m_spread; }
    const CircleDetector& circleDetector() const { return m_circle; }

Q_SIGNALS:
    void showRequested(const ShowRequest& request);
    // On every release of the left mouse button.
    void hideRequested();

private:
    using Tap = InputMonitor::Tap;

    void createTaps();
    void setTapEnabled(Tap tap, bool enabled);
    void enableTapIfOff(Tap tap);
    Tap gestureTap(GestureSetting gestureSetting) const;

    void tapDisabledBySystem(Tap tap);
    void leftMouseUp();
    void otherMouseDown(int buttonNumber);
    void mouseMoved();
    void gesture(const TouchList& touching);
    void magnify();

    void postShowRequest(ShowRequest::Trigger trigger, std::optional<QPoint> location = {});
    void postHideRequest();

    AppSettings* m_settings;
    QPointer<InputMonitor> m_taps;
    QPointer<HotKeyRegistrar> m_registrar;
    QTimer* m_watchdogTimer = nullptr;
    QElapsedTimer m_clock;

    RestDetector m_rest;
    SpreadDetector m_spread;
    CircleDetector m_circle;
};
