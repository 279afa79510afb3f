#include "FakeAccessibility.h"
#include "FakePlatform.h"
#include "FakeRingController.h"
#include "FakeScreens.h"
#include "FakeUrlSchemes.h"
#include "app/AppDelegate.h"
#include "app/StatusItem.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "messaging/SingleInstance.h"
#include "settings/ActivationTriggers.h"
#include "settings/AppSettings.h"
#include "settings/ShowRequests.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

class RecordingSettingsWindow : public SettingsWindowPresenter
{
public:
    explicit RecordingSettingsWindow(QStringList* calls)
        : m_calls(calls)
    { }
    void centerWindow() override { m_calls->append(QStringLiteral("center")); }
    void showWindow() override { m_calls->append(QStringLiteral("show")); }
    void bringToFront() override { m_calls->append(QStringLiteral("key")); }

private:
    // Not owned: the list belongs to the test object and outlives the window, which goes with the
    // delegate.
    QStringList* m_calls;
};

// A ring already up when the request comes, as the table describes it.
struct RingState
{
    // When false, no controller is made beforehand and the other two fields are not read.
    bool exists = false;
    bool visible = false;
    QRectF frame;
};

} // namespace

// Lets the struct travel through a test data column, which stores its values by metatype.
Q_DECLARE_METATYPE(RingState)

class AppDelegateTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<FakeScreens> m_screensHolder;
    std::unique_ptr<FakeAccessibility> m_accessibilityHolder;
    std::unique_ptr<FakeUrlSchemes> m_urlSchemesHolder;
    std::unique_ptr<AppDelegate> m_delegate;
    // Not owned. An entry dangles once the delegate has destroyed its ring, so after that only the
    // size and the newest entry are of use.
    QList<FakeRingController*> m_made;
    QStringList m_settingsCalls;

    void launch()
    {
        m_delegate = std::make_unique<AppDelegate>(
            AppDelegate::Factories { [this] {
                                        auto c = std::make_unique<FakeRingController>();
                                        m_made.append(c.get());
                                        return c;
                                    },
                [this] { return std::make_unique<RecordingSettingsWindow>(&m_settingsCalls); } });
        m_delegate->applicationDidFinishLaunching();
    }
    FakeRingController* ring() const
    {
        return static_cast<FakeRingController*>(m_delegate->windowController());
    }
    // A trigger's request; with no trigger given, a request as ShowRequest makes it.
    void requestShow(const QVariant& trigger)
    {
        ShowRequest request;
        if (trigger.isValid())
            request.trigger = ShowRequest::Trigger(trigger.toInt());
        Q_EMIT AppSettings::sharedInstance().triggers().showRequested(request);
    }
    void requestShow(ShowRequest::Trigger trigger) { requestShow(QVariant(int(trigger))); }
    void requestHide() { Q_EMIT AppSettings::sharedInstance().triggers().hideRequested(); }

private Q_SLOTS:
    void init()
    {
        m_platform = std::make_unique<FakePlatform>();
        m_screensHolder = std::make_unique<FakeScreens>();
        m_accessibilityHolder = std::make_unique<FakeAccessibility>();
        m_urlSchemesHolder = std::make_unique<FakeUrlSchemes>();
        Screens::setInstance(m_screensHolder.get());
        Accessibility::setInstance(m_accessibilityHolder.get());
        UrlSchemes::setInstance(m_urlSchemesHolder.get());
        // Two screens side by side: the first covers x 0 to 1919, the second 1920 to 3199. The
        // second is only 1024 high, so there is a spot below it with no screen.
        m_screensHolder->m_frames = { QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024) };
        // Marks the launch as not the first; otherwise the settings window would open and add its
        // calls to the list.
        m_platform->preferences.setValue(QStringLiteral("launchedBefore"), true);
        m_made.clear();
        m_settingsCalls.clear();
        // Every test starts from a channel nobody has configured, as a fresh process has.
        KTSchemeCommunicationCenter::defaultCenter().setUrlSchemeForReceiving(QString());
        KTSchemeCommunicationCenter::defaultCenter().setUrlSchemeOfRecipient(QString());
    }
    void cleanup()
    {
        // The delegate goes before the handlers are stopped and the services unregistered, since
        // its destruction may still use them.
        m_delegate.reset();
        AppSettings::sharedInstance().stopHandlers();
        Screens::setInstance(nullptr);
        Accessibility::setInstance(nullptr);
        UrlSchemes::setInstance(nullptr);
        m_platform.reset();
    }

    void showRequest_data()
    {
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<int>("menuPosition");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<RingState>("before");
        QTest::addColumn<QString>("expected"); // "show x,y", "hide" or "nothing"

        const QVariant shortcut = int(ShowRequest::Trigger::Shortcut);
        const QVariant trackpad = int(ShowRequest::Trigger::Pointer);
        const RingState none;
        const RingState visibleAt100 { true, true, QRectF(100, 100, 400, 400) };
        const RingState hiddenAt100 { true, false, QRectF(100, 100, 400, 400) };

        QTest::newRow("first request shows at the pointer")
            << shortcut << 1 << QPoint(300, 200) << none << "show 300,200";
        QTest::newRow("shortcut inside the visible ring hides it")
            << shortcut << 1 << QPoint(300, 300) << visibleAt100 << "hide";
        QTest::newRow("trackpad inside the visible ring leaves it")
            << trackpad << 1 << QPoint(300, 300) << visibleAt100 << "nothing";
        QTest::newRow("a request naming no trigger counts as the pointer's")
            << QVariant() << 1 << QPoint(300, 300) << visibleAt100 << "nothing";
        QTest::newRow("an unknown trigger counts as the pointer's")
            << QVariant(7) << 1 << QPoint(300, 300) << visibleAt100 << "nothing";
        QTest::newRow("outside the visible ring shows it again there")
            << trackpad << 1 << QPoint(900, 700) << visibleAt100 << "show 900,700";
        QTest::newRow("the ring's right edge is outside")
            << shortcut << 1 << QPoint(500, 300) << visibleAt100 << "show 500,300";
        QTest::newRow("the ring's left edge is inside")
            << shortcut << 1 << QPoint(100, 300) << visibleAt100 << "hide";
        QTest::newRow("inside a ring that is fading out shows it again")
            << shortcut << 1 << QPoint(300, 300) << hiddenAt100 << "show 300,300";
        QTest::newRow("centre of the first screen")
            << shortcut << 2 << QPoint(10, 1000) << none << "show 960,540";
        QTest::newRow("centre of the second screen, full frame")
            << trackpad << 2 << QPoint(3000, 1000) << none << "show 2560,512";
        QTest::newRow("the shared edge belongs to the right-hand screen")
            << shortcut << 2 << QPoint(1920, 10) << none << "show 2560,512";
        QTest::newRow("no screen under the pointer: the pointer")
            << shortcut << 2 << QPoint(2500, 1050) << none << "show 2500,1050";
        QTest::newRow("centre inside the ring toggles it off")
            << shortcut << 2 << QPoint(5, 5) << RingState { true, true, QRectF(760, 340, 400, 400) }
            << "hide";
    }
    void showRequest()
    {
        QFETCH(QVariant, type);
        QFETCH(int, menuPosition);
        QFETCH(QPoint, pointer);
        QFETCH(RingState, before);
        QFETCH(QString, expected);

        AppSettings::sharedInstance().setMenuPositionSettings(MenuPosition(menuPosition));
        launch();
        FakeRingController* existing = nullptr;
        if (before.exists) {
            requestShow(ShowRequest::Trigger::Pointer); // makes the controller
            existing = ring();
            existing->shows.clear();
            existing->visible = before.visible;
            existing->frame = before.frame;
        }
        m_platform->inputMonitor.sendMouseMoved(pointer);
        requestShow(type);

        QVERIFY(ring());
        QCOMPARE(m_made.size(), 1);
        if (existing)
            QCOMPARE(ring(), existing);
        QString actual = QStringLiteral("nothing");
        if (!ring()->shows.isEmpty()) {
            QCOMPARE(ring()->shows.size(), 1);
            actual
                = QStringLiteral("show %1,%2").arg(ring()->shows[0].x()).arg(ring()->shows[0].y());
        }
        if (!ring()->hides.isEmpty()) {
            QCOMPARE(ring()->hides.size(), 1);
            QVERIFY(ring()->hides[0].reactivate);
            QVERIFY(!ring()->hides[0].forceGiven);
            actual = QStringLiteral("hide");
        }
        QCOMPARE(actual, expected);
    }

    void twoShortcutsOnOneScreenToggle()
    {
        AppSettings::sharedInstance().setMenuPositionSettings(MenuPosition::ScreenCentre);
        launch();
        m_platform->inputMonitor.sendMouseMoved(QPoint(100, 100));
        requestShow(ShowRequest::Trigger::Shortcut);
        m_platform->inputMonitor.sendMouseMoved(QPoint(1800, 1000));
        requestShow(ShowRequest::Trigger::Shortcut);
        QCOMPARE(ring()->shows, QList<QPointF> { QPointF(960, 540) });
        QCOMPARE(ring()->hides.size(), 1);
    }

    void hideRequest_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("hovering");
        QTest::addColumn<bool>("hides");
        QTest::newRow("never shown") << false << false << false << false;
        QTest::newRow("visible, pointer elsewhere") << true << true << false << true;
        QTest::newRow("pointer over the ring or its popovers") << true << true << true << false;
        QTest::newRow("already hidden") << true << false << false << false;
    }
    void hideRequest()
    {
        QFETCH(bool, exists);
        QFETCH(bool, visible);
        QFETCH(bool, hovering);
        QFETCH(bool, hides);
        launch();
        if (exists) {
            requestShow(ShowRequest::Trigger::Shortcut);
            ring()->visible = visible;
            ring()->hovering = hovering;
        }
        requestHide();
        QCOMPARE(m_delegate->windowController() != nullptr, exists);
        if (!exists)
            return;
        QCOMPARE(ring()->hides.size(), hides ? 1 : 0);
        if (hides) {
            QVERIFY(ring()->hides[0].reactivate);
            QVERIFY(ring()->hides[0].force);
            QVERIFY(ring()->hides[0].forceGiven);
        }
    }

    void disappearedRingIsReplacedByAFreshOne()
    {
        launch();
        requestShow(ShowRequest::Trigger::Shortcut);
        Q_EMIT ring()->didDisappear();
        QVERIFY(!m_delegate->windowController());
        QCOMPARE(FakeRingController::alive, 1); // it is still in the middle of posting
        QCoreApplication::processEvents();
        QCOMPARE(FakeRingController::alive, 0);
        requestShow(ShowRequest::Trigger::Shortcut);
        QCOMPARE(m_made.size(), 2);
        QCOMPARE(ring(), m_made.last());
        QCOMPARE(ring()->shows.size(), 1);
    }

    void firstLaunchShowsTheSettingsWindowOnce()
    {
        // Undoes what init() stored, so that this launch is a first one.
        m_platform->preferences.removeValue(QStringLiteral("launchedBefore"));
        launch();
        QCOMPARE(m_settingsCalls, (QStringList { "center", "show", "key" }));
        QCOMPARE(m_platform->preferences.value(QStringLiteral("launchedBefore")), QVariant(true));

        // A new delegate on the same fake preferences plays the second launch: the mark stored by
        // the first keeps the window closed.
        m_delegate.reset();
        m_settingsCalls.clear();
        launch();
        QVERIFY(m_settingsCalls.isEmpty());

        // Opening it by hand still works and takes the same three steps.
        m_delegate->statusItemClicked();
        QCOMPARE(m_settingsCalls, (QStringList { "center", "show", "key" }));
    }

    void theTrayMenuOffersTheSettingsAndQuitting()
    {
        launch();
        const QList<QAction*> actions = m_delegate->statusItem()->menu()->actions();
        QStringList titles;
        for (const QAction* a : actions)
            titles.append(a->text());
        // The empty title in the middle is the separator.
        QCOMPARE(titles, (QStringList { "Settings\u2026", "", "Quit Orvex" }));
        actions.first()->trigger();
        QCOMPARE(m_settingsCalls, (QStringList { "center", "show", "key" }));
        QSignalSpy quits(m_delegate->statusItem(), &StatusItem::quitRequested);
        // The test looks only for the signal that asks for quitting, sent once per trigger.
        actions.last()->trigger();
        QCOMPARE(quits.size(), 1);
    }

    void withoutATrayTheLogTellsWhatWorksMeanwhile()
    {
        // An expected message that never comes fails the test, so this line is a check on the text
        // and not just a way to silence it.
        QTest::ignoreMessage(QtInfoMsg,
            "no system tray: the icon appears when a tray starts; start orvex again to open its "
            "settings");
        // Takes one more info message of any text, which the launch logs because no shortcut is
        // stored.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(".*"));
        launch(); // no shortcut is stored
        QVERIFY(!m_delegate->statusItem()->isShownInTray());
    }

    void launchConfiguresTheChannelAndLogsDistrust()
    {
        // Set before the launch, which is when trust is looked at and the reason logged.
        m_accessibilityHolder->m_trusted = false;
        m_accessibilityHolder->m_reason = QStringLiteral("not in the input group");
        QTest::ignoreMessage(QtInfoMsg, "we're not trusted: not in the input group");
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(".*"));
        launch();
        QVERIFY(m_delegate->statusItem());
        const QImage icon = m_delegate->statusItem()->icon().pixmap(22).toImage();
        QCOMPARE(icon.size(), QSize(22, 22));
        // Column 11 is the middle of the 22 pixel icon and row 3 is near its top, so a dot drawn
        // there leaves a pixel that is not fully transparent.
        QVERIFY(qAlpha(icon.pixel(11, 3)) > 0); // the top dot of the ring
        QVERIFY(m_delegate->settingsWindowController());
        // init() cleared both schemes, so these values can only come from the launch.
        QCOMPARE(KTSchemeCommunicationCenter::defaultCenter().urlSchemeForReceiving(), "orvex-com");
        QCOMPARE(KTSchemeCommunicationCenter::defaultCenter().urlSchemeOfRecipient(),
            "orvex-toolkit-com");
    }

    void urlsWaitForTheLaunchAndReachTheChannel()
    {
        SingleInstance instance(QStringLiteral("delegate-test"));
        // Queued before the delegate exists. It carries no action, so it must pass through without
        // reaching the observer.
        instance.enqueueUrl(QStringLiteral("orvex-com:early"));
        m_delegate = std::make_unique<AppDelegate>(AppDelegate::Factories {}, &instance);
        QList<QString> handled;
        KTSchemeCommunicationCenter& channel = KTSchemeCommunicationCenter::defaultCenter();
        QObject observer;
        channel.addObserver(
            &observer,
            [&handled](const KTRemoteAction& a) {
                handled.append(a.name());
                return std::optional<KTRemoteAction>();
            },
            QStringLiteral("probe"));
        // The part after the colon decodes to {"_RemoteActionName":"probe"}, which matches the
        // name the observer registered for.
        instance.enqueueUrl(
            QStringLiteral("orvex-com:%7B%22_RemoteActionName%22%3A%22probe%22%7D"));
        // The delegate has the instance by now, but URLs are held back until the launch has
        // finished.
        QVERIFY(handled.isEmpty());
        m_delegate->applicationDidFinishLaunching();
        QCOMPARE(handled, QList<QString> { "probe" });
        // The channel is shared by the whole process and the observer is a local, so it must be
        // removed before the test returns.
        channel.removeObserver(&observer);
    }

    void aSecondLaunchShowsTheSettingsWindow()
    {
        SingleInstance instance(QStringLiteral("delegate-activation-test"));
        instance.requestActivation(); // before the launch has finished: it waits
        // The ring factory stays empty, as nothing here asks for a ring.
        m_delegate = std::make_unique<AppDelegate>(
            AppDelegate::Factories { {},
                [this] { return std::make_unique<RecordingSettingsWindow>(&m_settingsCalls); } },
            &instance);
        QVERIFY(m_settingsCalls.isEmpty());
        m_delegate->applicationDidFinishLaunching();
        QCOMPARE(m_settingsCalls, (QStringList { "center", "show", "key" }));
        instance.requestActivation();
        // Three calls from the waiting request and three from this one, which is answered at once
        // now that the launch is over.
        QCOMPARE(m_settingsCalls.size(), 6);
    }

    void terminationSynchronizesAndTellsAReachableCompanion_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("companion installed") << true;
        QTest::newRow("no companion") << false;
    }
    void terminationSynchronizesAndTellsAReachableCompanion()
    {
        QFETCH(bool, reachable);
        // Registering the companion's scheme is what makes it reachable for the delegate.
        if (reachable)
            m_urlSchemesHolder->registerScheme(QStringLiteral("orvex-toolkit-com"));
        launch();
        // Forgets what the launch may have opened, so that only the termination counts.
        m_urlSchemesHolder->m_opened.clear();
        // Compared as a difference, since the launch may have synchronized the preferences
        // already.
        const int synchronized = m_platform->preferences.synchronizeCalls();
        m_delegate->applicationWillTerminate();
        QCOMPARE(m_platform->preferences.synchronizeCalls(), synchronized + 1);
        if (!reachable) {
            QVERIFY(m_urlSchemesHolder->m_opened.isEmpty());
            return;
        }
        QCOMPARE(m_urlSchemesHolder->m_opened.size(), 1);
        // The message is percent-encoded in the URL, so it is decoded before the text is searched
        // for the action.
        const QString url = QUrl::fromPercentEncoding(m_urlSchemesHolder->m_opened[0].toUtf8());
        QVERIFY2(
            url.startsWith("orvex-toolkit-com:") && url.contains("terminate"), qPrintable(url));
    }
};

QTEST_MAIN(AppDelegateTest)
#include "tst_appdelegate.moc"
