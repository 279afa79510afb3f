#include "FakePlatform.h"
#include "foundation/Log.h"
#include "foundation/ShortcutArchive.h"
#include "foundation/VirtualKeys.h"
#include "settings/ActivationTriggers.h"
#include "settings/AppSettings.h"
#include "settings/RestDetector.h"
#include "settings/ShowRequests.h"

#include <QTest>
#include <QTimer>

#include <cmath>
#include <numbers>

using Tap = InputMonitor::Tap;
using Taps = QSet<Tap>;

// The data tables carry whole sets of taps in their columns, which needs the set known as a meta
// type. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Taps)

namespace {

const KeyCombo kShortcut { kVK_ANSI_R, ModifierFlag::Ctrl | ModifierFlag::Alt };

// Spreads the touches evenly on a circle of radius spread round (0.5, 0.5), numbered from 1. Four
// fingers at 0.1 lie at (0.5, 0.6), (0.6, 0.5), (0.5, 0.4) and (0.4, 0.5). A later call with the
// same count and a larger spread moves each numbered finger straight outwards.
TouchList fingers(int count, double spread = 0.1)
{
    TouchList list;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * std::numbers::pi * i / count;
        list.append(
            Touch { i + 1, QPointF(0.5 + spread * std::sin(a), 0.5 + spread * std::cos(a)) });
    }
    return list;
}

} // namespace

// The triggers of the settings store over the fake input taps and hot-key registrar.
class tst_ActivationTriggers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The pressed button is a line of the per-event category, off by default.
        QVERIFY(!lcOrvexEvents().isDebugEnabled());
        QLoggingCategory::setFilterRules(QStringLiteral("orvex.events.debug=true"));
    }
    void init()
    {
        m_platform = std::make_unique<FakePlatform>();
        m_shows.clear();
        m_hides = 0;
        ActivationTriggers* triggers = &settings().triggers();
        connect(triggers, &ActivationTriggers::showRequested, this,
            [this](const ShowRequest& request) { m_shows.append(request); });
        connect(triggers, &ActivationTriggers::hideRequested, this, [this] { ++m_hides; });
    }
    void cleanup()
    {
        settings().stopHandlers();
        settings().triggers().disconnect(this);
        m_platform.reset();
    }

    // The mouse-up tap is in every row because it serves the hide requests, whatever the gesture.
    // Numbers outside -1 and 1 to 8 read as 1 and so want the touch tap.
    void startSwitchesOnTheGestureTap_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<Taps>("taps");
        const Taps touch { Tap::MouseUp, Tap::Touch };
        const Taps button { Tap::MouseUp, Tap::OtherMouseDown };
        QTest::newRow("absent") << QVariant() << touch;
        QTest::newRow("-1") << QVariant(-1) << Taps { Tap::MouseUp };
        QTest::newRow("0 reads 1") << QVariant(0) << touch;
        for (int g : { 1, 2, 3, 4 })
            QTest::addRow("%d", g) << QVariant(g) << touch;
        QTest::newRow("5") << QVariant(5) << Taps { Tap::MouseUp, Tap::MouseMoved };
        // The three button gestures share one tap; which button counts is decided when a press
        // arrives.
        for (int g : { 6, 7, 8 })
            QTest::addRow("%d", g) << QVariant(g) << button;
        QTest::newRow("9 reads 1") << QVariant(9) << touch;
    }
    void startSwitchesOnTheGestureTap()
    {
        QFETCH(QVariant, stored);
        QFETCH(Taps, taps);
        // An invalid variant stands for a key that was never stored.
        if (stored.isValid())
            m_platform->preferences.setValue(QStringLiteral("gestureSettings"), stored);
        settings().startHandlers();
        QCOMPARE(monitor().m_enabled, taps);

        QTimer* watchdog = settings().triggers().watchdogTimer();
        QVERIFY(watchdog && watchdog->isActive());
        QCOMPARE(watchdog->interval(), 8000);
        QVERIFY(!watchdog->isSingleShot());

        // The watchdog restores what the system switched off, and nothing more.
        monitor().m_enabled.clear();
        // Called directly, so that the test need not wait out the 8 seconds.
        settings().checkHandlers();
        QCOMPARE(monitor().m_enabled, taps);
    }

    void stopSwitchesEverythingOff()
    {
        // With a shortcut stored there is a grab to release, which gives the last check below its
        // meaning.
        storeShortcut();
        settings().startHandlers();
        settings().stopHandlers();
        QVERIFY(monitor().m_enabled.isEmpty());
        QVERIFY(!settings().triggers().watchdogTimer());
        QVERIFY(m_platform->hotKeyRegistrar.m_grabbed.isEmpty());
    }

    void aGestureChangeRestartsTheWatchdog()
    {
        settings().startHandlers();
        // Stopped here, so that only a restart makes it run again.
        settings().triggers().watchdogTimer()->stop();
        settings().setGestureSettings(GestureSetting::PointerCircle);
        QTimer* watchdog = settings().triggers().watchdogTimer();
        QVERIFY(watchdog->isActive());
        QVERIFY(watchdog->remainingTime() > watchdog->interval() / 2);
        QCOMPARE(monitor().m_enabled, (Taps { Tap::MouseUp, Tap::MouseMoved }));
    }

    // Coming back follows a wider rule than starting: with gesture 5 startHandlers() leaves the
    // touch tap off, yet a touch tap that was on is restored. With -1 it is not.
    void aTapSwitchedOffComesBackWhenWanted_data()
    {
        QTest::addColumn<int>("g");
        QTest::addColumn<Tap>("tap");
        QTest::addColumn<bool>("back");
        QTest::newRow("mouse up, always") << -1 << Tap::MouseUp << true;
        QTest::newRow("touch, 1") << 1 << Tap::Touch << true;
        QTest::newRow("touch, 5") << 5 << Tap::Touch << true;
        QTest::newRow("touch, -1") << -1 << Tap::Touch << false;
        QTest::newRow("buttons, 7") << 7 << Tap::OtherMouseDown << true;
        QTest::newRow("buttons, 5") << 5 << Tap::OtherMouseDown << false;
        QTest::newRow("moved, 5") << 5 << Tap::MouseMoved << true;
        QTest::newRow("moved, 6") << 6 << Tap::MouseMoved << false;
    }
    void aTapSwitchedOffComesBackWhenWanted()
    {
        QFETCH(int, g);
        QFETCH(Tap, tap);
        QFETCH(bool, back);
        m_platform->preferences.setValue(QStringLiteral("gestureSettings"), g);
        settings().startHandlers();
        // Some rows name a tap that startHandlers() left off; it has to be on before the system
        // can take it away.
        monitor().setTapEnabled(tap, true);
        monitor().disableBySystem(tap);
        QCOMPARE(monitor().isTapEnabled(tap), back);
    }

    void aTapTheSystemCannotServeStaysOff()
    {
        // The default gesture 1 wants this tap, so both the start and the check try for it in
        // vain. The mouse-up tap must go on working beside it.
        monitor().m_unavailable = { Tap::Touch };
        settings().startHandlers();
        settings().checkHandlers();
        QCOMPARE(monitor().m_enabled, Taps { Tap::MouseUp });
        monitor().sendLeftMouseUp();
        QCOMPARE(m_hides, 1);
    }

    void everyLeftReleasePostsAHideRequest()
    {
        // With -1 only the mouse-up tap runs, so no gesture can add a request of its own.
        m_platform->preferences.setValue(QStringLiteral("gestureSettings"), -1);
        settings().startHandlers();
        monitor().sendLeftMouseUp();
        monitor().sendLeftMouseUp();
        QCOMPARE(m_hides, 2);
        QVERIFY(m_shows.isEmpty());
    }

    void theShortcutPostsAShowRequest()
    {
        storeShortcut();
        m_platform->preferences.setValue(QStringLiteral("gestureSettings"), -1);
        settings().startHandlers();
        m_platform->hotKeyRegistrar.press(kShortcut);
        QCOMPARE(m_shows.size(), 1);
        QCOMPARE(m_shows.first().trigger, ShowRequest::Trigger::Shortcut);
        QVERIFY(!m_shows.first().location);
    }

    void extraButtons_data()
    {
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("shows");
        QTest::newRow("6, button 2") << 6 << 2 << 1;
        QTest::newRow("6, button 3") << 6 << 3 << 0;
        QTest::newRow("7, button 2") << 7 << 2 << 0;
        QTest::newRow("7, button 3") << 7 << 3 << 1;
        QTest::newRow("8, button 4") << 8 << 4 << 1;
        QTest::newRow("8, button 3") << 8 << 3 << 0;
        QTest::newRow("5, tap off") << 5 << 2 << 0;
    }
    void extraButtons()
    {
        QFETCH(int, g);
        QFETCH(int, button);
        QFETCH(int, shows);
        m_platform->preferences.setValue(QStringLiteral("gestureSettings"), g);
        settings().startHandlers();
        if (g != 5)
            QTest::ignoreMessage(QtDebugMsg, QByteArray::number(button).constData());
        monitor().sendOtherMouseDown(button);
        QCOMPARE(m_shows.size(), shows);
        if (shows)
            QCOMPARE(m_shows.first().trigger, ShowRequest::Trigger::Pointer);
    }

    void restingFingersPostAfterTheCheck()
    {
        m_platform->preferences.setValue(QStringLiteral("gestureSettings"), 1);
        settings().startHandlers();
        monitor().sendGesture(fingers(2));
        monitor().sendGesture(fingers(3));
        QVERIFY(m_shows.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(m_shows.size(), 1, 2000);
        QCOMPARE(m_shows.first().trigger, ShowRequest::Trigger::Pointer);
    }

    void aPinchSpoilsTheRestCheck()
    {
        m_platform->preferences.setValue(QStringLiteral("gestureSettings"), 4);
        settings().startHandlers();
        monitor().sendGesture(fingers(3));
        monitor().sendGesture(fingers(4));
        monitor().sendMagnify();
        // A precise timer started after the check's and running out later: once it has, the
        // check has run.
        bool past = false;
        QTimer::singleShot(RestDetector::kCheckDelay + std::chrono::milliseconds(100),
            Qt::PreciseTimer, this, [&past] { past = true; });
        QTRY_VERIFY(past);
        QVERIFY(m_shows.isEmpty());
    }

    void spreadingFingersPost()
    {
        m_platform->preferences.setValue(QStringLiteral("gestureSettings"), 3);
        settings().startHandlers();
        // The radius grows to 1.6 and then 3 times its start. The request is posted while the
        // events are being sent, and the continued spreading must not post a second one.
        monitor().sendGesture(fingers(4, 0.1));
        monitor().sendGesture(fingers(4, 0.16));
        monitor().sendGesture(fingers(4, 0.3));
        QCOMPARE(m_shows.size(), 1);
    }

    void circle_data()
    {
        QTest::addColumn<bool>("clockwise");
        QTest::addColumn<int>("shows");
        QTest::newRow("clockwise") << true << 1;
        QTest::newRow("counter-clockwise") << false << 0;
    }
    void circle()
    {
        QFETCH(bool, clockwise);
        QFETCH(int, shows);
        m_platform->preferences.setValue(QStringLiteral("gestureSettings"), 5);
        settings().startHandlers();
        // Clockwise on the screen, whose y grows downwards.
        const QPoint centre(400, 300);
        QElapsedTimer clock;
        clock.start();
        // One turn takes 800 ms, so 900 ms allow slightly more than a full circle. The loop ends
        // at the first request, before a second could follow.
        while (clock.elapsed() < 900 && m_shows.isEmpty()) {
            // The angle follows the clock, not the step count, so late steps do not slow the
            // circle. It starts at the top, (400, 240), and after 200 ms a quarter turn has led to
            // (460, 300) on the right.
            double a = 2 * std::numbers::pi * double(clock.elapsed()) / 800.0;
            if (!clockwise)
                a = -a;
            monitor().sendMouseMoved(
                centre + QPoint(int(60 * std::sin(a)), int(-60 * std::cos(a))));
            QTest::qWait(10);
        }
        QCOMPARE(m_shows.size(), shows);
    }

    void withoutPointerInputOnlyTheShortcutRuns()
    {
        // As on a display without XInput: no tap can be switched on.
        monitor().m_unavailable = { InputMonitor::Tap::Touch, InputMonitor::Tap::OtherMouseDown,
            InputMonitor::Tap::MouseUp, InputMonitor::Tap::MouseMoved };
        // The hot key comes through the registrar and not through the monitor, so it works with
        // every tap unavailable.
        storeShortcut();
        settings().startHandlers();
        settings().checkHandlers();
        QVERIFY(monitor().m_enabled.isEmpty());
        m_platform->hotKeyRegistrar.press(kShortcut);
        QCOMPARE(m_shows.size(), 1);
    }

    void wantedButtonNumbers()
    {
        QCOMPARE(ActivationTriggers::wantedButtonNumber(GestureSetting::MiddleButton), 2);
        QCOMPARE(ActivationTriggers::wantedButtonNumber(GestureSetting::BackButton), 3);
        QCOMPARE(ActivationTriggers::wantedButtonNumber(GestureSetting::ForwardButton), 4);
        QCOMPARE(ActivationTriggers::wantedButtonNumber(GestureSetting::ThreeFingersResting), 2);
    }

private:
    static AppSettings& settings() { return AppSettings::sharedInstance(); }
    // The reference is good only until cleanup() resets the platform.
    FakeInputMonitor& monitor() { return m_platform->inputMonitor; }
    void storeShortcut()
    {
        m_platform->preferences.setValue(
            QStringLiteral("GlobalShortcut"), ShortcutArchive::encode(kShortcut));
    }

    std::unique_ptr<FakePlatform> m_platform;
    QList<ShowRequest> m_shows;
    int m_hides = 0;
};

QTEST_GUILESS_MAIN(tst_ActivationTriggers)
#include "tst_activationtriggers.moc"
