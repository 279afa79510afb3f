#include "settings/ActivationTriggers.h"

#include "foundation/Log.h"
#include "foundation/MainQueue.h"
#include "platform/HotKeyRegistrar.h"
#include "settings/AppSettings.h"
#include "settings/ShowRequests.h"

#include <QTimer>

#include <cmath>
#include <exception>

namespace {

bool isButtonSetting(GestureSetting g)
{
    return g == GestureSetting::MiddleButton || g == GestureSetting::BackButton
        || g == GestureSetting::ForwardButton;
}

bool isRestingSetting(GestureSetting g)
{
    return g == GestureSetting::ThreeFingersResting || g == GestureSetting::FourFingersResting;
}

// What a callback does when something below it throws: say so and let the event pass.
template<class Work> void guarded(Work&& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        ORVEX_WARN() << "An exception occurred:" << e.what();
    } catch (...) {
        ORVEX_WARN() << "An exception occurred: unknown exception";
    }
}

} // namespace

ActivationTriggers::ActivationTriggers(AppSettings* settings)
    : m_settings(settings)
{
    // mouseMoved reads this clock, so it must run before any tap is on. It is not restarted with
    // the handlers, so sample times keep rising across a stop and start.
    m_clock.start();
}

ActivationTriggers::~ActivationTriggers() = default;

int ActivationTriggers::wantedButtonNumber(GestureSetting gestureSetting)
{
    switch (gestureSetting) {
    case GestureSetting::BackButton:
        return 3;
    case GestureSetting::ForwardButton:
        return 4;
    default:
        return 2;
    }
}

void ActivationTriggers::startHandlers()
{
    createTaps();
    stopHandlers();

    m_registrar = HotKeyRegistrar::instance();
    m_registrar->registerShortcut(kShortcutPreferenceKey, [this] {
        postShowRequest(ShowRequest::Trigger::Shortcut,
            m_registrar ? m_registrar->pressLocation() : std::nullopt);
    });

    setTapEnabled(Tap::MouseUp, true);
    const GestureSetting g = m_settings->gestureSettings();
    if (g != GestureSetting::ShortcutOnly)
        setTapEnabled(gestureTap(g), true);

    if (!m_watchdogTimer) {
        m_watchdogTimer = new QTimer(this);
        m_watchdogTimer->setInterval(kWatchdogIntervalMs);
        connect(m_watchdogTimer, &QTimer::timeout, this, [this] { m_settings->checkHandlers(); });
        m_watchdogTimer->start();
    }
}

void ActivationTriggers::stopHandlers()
{
    if (m_registrar)
        m_registrar->unregisterShortcut(kShortcutPreferenceKey);
    m_registrar.clear();
    for (Tap tap : { Tap::Touch, Tap::MouseUp, Tap::MouseMoved, Tap::OtherMouseDown })
        setTapEnabled(tap, false);
    delete m_watchdogTimer;
    m_watchdogTimer = nullptr;
}

void ActivationTriggers::checkHandlers()
{
    enableTapIfOff(Tap::MouseUp);
    const GestureSetting g = m_settings->gestureSettings();
    if (g != GestureSetting::ShortcutOnly)
        enableTapIfOff(gestureTap(g));
}

// The taps are made once per input service, at the first start, which then switches on the
// ones the settings ask for.
void ActivationTriggers::createTaps()
{
    InputMonitor* monitor = InputMonitor::instance();
    // With the same monitor the connections are kept: connecting again would deliver each event
    // twice. If the old monitor is gone, m_taps is already null and its connections went with it.
    if (monitor == m_taps)
        return;
    if (m_taps)
        disconnect(m_taps, nullptr, this, nullptr);
    m_taps = monitor;
    connect(monitor, &InputMonitor::tapDisabledBySystem, this,
        &ActivationTriggers::tapDisabledBySystem);
    connect(monitor, &InputMonitor::leftMouseUp, this, &ActivationTriggers::leftMouseUp);
    connect(monitor, &InputMonitor::otherMouseDown, this, &ActivationTriggers::otherMouseDown);
    connect(monitor, &InputMonitor::mouseMoved, this, &ActivationTriggers::mouseMoved);
    connect(monitor, &InputMonitor::gesture, this, &ActivationTriggers::gesture);
    connect(monitor, &InputMonitor::magnify, this, &ActivationTriggers::magnify);
    // The circle detector ignores what comes sooner after its last sample.
    monitor->setMouseMovedInterval(
        std::chrono::milliseconds(std::lround(CircleDetector::kSampleInterval * 1000)));
}

void ActivationTriggers::setTapEnabled(Tap tap, bool enabled)
{
    if (m_taps)
        m_taps->setTapEnabled(tap, enabled);
}

void ActivationTriggers::enableTapIfOff(Tap tap)
{
    if (m_taps && !m_taps->isTapEnabled(tap))
        m_taps->setTapEnabled(tap, true);
}

ActivationTriggers::Tap ActivationTriggers::gestureTap(GestureSetting g) const
{
    if (g == GestureSetting::PointerCircle)
        return Tap::MouseMoved;
    if (isButtonSetting(g))
        return Tap::OtherMouseDown;
    return Tap::Touch;
}

void ActivationTriggers::tapDisabledBySystem(Tap tap)
{
    bool wanted = false;
    switch (tap) {
    case Tap::Touch:
        wanted = m_settings->gestureSettings() != GestureSetting::ShortcutOnly;
        break;
    case Tap::OtherMouseDown:
        wanted = isButtonSetting(m_settings->gestureSettings());
        break;
    case Tap::MouseUp:
        wanted = true;
        break;
    case Tap::MouseMoved:
        wanted = m_settings->gestureSettings() == GestureSetting::PointerCircle;
        break;
    }
    if (wanted)
        setTapEnabled(tap, true);
}

void ActivationTriggers::leftMouseUp()
{
    postHideRequest();
}

void ActivationTriggers::otherMouseDown(int buttonNumber)
{
    guarded([&] {
        const int wanted = wantedButtonNumber(m_settings->gestureSettings());
        ORVEX_EVENT() << buttonNumber;
        if (buttonNumber == wanted)
            postShowRequest(ShowRequest::Trigger::Pointer);
    });
}

// Runs for every pointer movement on the desktop: the pointer is only read for the samples
// the detector keeps.
void ActivationTriggers::mouseMoved()
{
    const double now = double(m_clock.nsecsElapsed()) / 1e9;
    if (!m_circle.wantsSample(now) || !m_taps)
        return;
    const QPoint p = m_taps->mouseLocation();
    if (m_circle.mouseMoved(QPointF(p.x(), -p.y()), now)) // the detector counts y upwards
        postShowRequest(ShowRequest::Trigger::Pointer);
}

void ActivationTriggers::gesture(const TouchList& touching)
{
    if (touching.isEmpty())
        return;
    guarded([&] {
        const GestureSetting g = m_settings->gestureSettings();
        if (isRestingSetting(g)) {
            const int fingers = g == GestureSetting::ThreeFingersResting ? 3 : 4;
            if (auto captured = m_rest.gesture(touching, fingers)) {
                MainQueue::asyncAfter(
                    RestDetector::kCheckDelay, this, [this, captured = std::move(*captured)] {
                        if (m_rest.check(captured))
                            postShowRequest(ShowRequest::Trigger::Pointer);
                    });
            }
            return;
        }
        const int n = g == GestureSetting::ThreeFingersSpreading ? 3
            : g == GestureSetting::FourFingersSpreading          ? 4
                                                                 : 0;
        if (m_spread.gesture(touching, n))
            postShowRequest(ShowRequest::Trigger::Pointer);
    });
}

void ActivationTriggers::magnify()
{
    guarded([&] {
        if (isRestingSetting(m_settings->gestureSettings()))
            m_rest.magnify();
    });
}

void ActivationTriggers::postShowRequest(
    ShowRequest::Trigger trigger, std::optional<QPoint> location)
{
    ShowRequest request { trigger, {} };
    if (location)
        request.location = QPointF(*location);
    ORVEX_EVENT() << "show request" << request.logName();
    Q_EMIT showRequested(request);
}

void ActivationTriggers::postHideRequest()
{
    ORVEX_EVENT() << "hide request";
    Q_EMIT hideRequested();
}
