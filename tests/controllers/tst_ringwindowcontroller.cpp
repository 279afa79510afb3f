#include "FakeBookmarks.h"
#include "FakeKeyboardFocus.h"
#include "FakeMouseButtonState.h"
#include "FakePlatform.h"
#include "FakeScreens.h"
#include "FakeWorkspace.h"
#include "RunningApps.h"
#include "SettableClock.h"
#include "StampedKeyPress.h"
#include "chrome/CloseButton.h"
#include "controllers/RingWindowController.h"
#include "controllers/RingWindowPool.h"
#include "foundation/PropertyList.h"
#include "items/CollectionMenuItem.h"
#include "items/MenuItemArray.h"
#include "items/RunningAppMenuItem.h"
#include "ring/RingDraggingInfo.h"
#include "ring/RingGeometry.h"
#include "ring/RingItem.h"
#include "ring/RingView.h"
#include "ring/RingWindow.h"
#include "settings/AppSettings.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <numbers>

using namespace std::chrono_literals;

namespace {

// The order matters, because tests address cells by their index here: Launchpad is 1, Safari 4 and
// Mail 5. An application that runs without being in this list gets the next cell, index 6.
const QStringList kSeed { "Finder", "Launchpad", "App Store", "iTunes", "Safari", "Mail" };

} // namespace

// The main ring controller on the offscreen platform, over the seed list and a fake desktop.
class tst_RingWindowController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void placement_data();
    void placement();
    void showsKeptItemsThenRunningApplications();
    void followsTheDesktopWhileShown();
    void fadesInAndOutAndDisappearsOnce();
    void showDuringFadeOutKeepsTheRing();
    void withoutACompositorComesAndGoesAtOnce();
    void refusesHidingAndMovingDuringModalAction();
    void closeButtonWaitsAfterFadeIn();
    void clickOpensAndHidesWithoutReactivation();
    void escapeHidesAndReactivates();
    void escapeHidesAnEmptyRing();
    void showingAgainKeepsTheApplicationBeforeTheRing();
    void arrowKeysWrapAndAreDamped();
    void stampedKeysKeepTheirSpacing();
    void returnOpensHighlightedItem();
    void leavesOtherWindowsAndHeldButtonsAlone();
    void swiftModeOpensOncePerItem();
    void swiftModeTwoOpensOnlyRunningItems();
    void settingsChangesReachTheShownRing();
    void corruptListWhileShownIsRecovered();
    void cellsFollowTintAndTitleSettings();
    void draggedCellMovesTheItemAndIsStored();
    void movedRunningApplicationReturnsToTheEnd();
    void dropsChangeTheListAndTheFile();
    void documentDroppedOntoAnApplicationOpensAndHides();

private:
    // Presses the cell at from, drags it round the ring until the gap opens at to (counted
    // without it) and releases it there.
    void dragCell(qint64 from, qint64 to);
    QStringList namesInFile() const;
    void show(QPointF point = QPointF(600, 500));
    void waitForFade();
    void settle();
    QStringList cellTitles() const;
    void sendKey(QWidget* widget, Qt::Key key);
    // The controller, with its disappearances counted.
    void makeController(RingClock clock)
    {
        m_controller = std::make_unique<RingWindowController>(*m_windows, std::move(clock));
        connect(m_controller.get(), &MainRingController::didDisappear, &m_observer,
            [this] { ++m_disappeared; });
    }

    std::unique_ptr<FakePlatform> m_platform;
    // Declared before the controller, which is built on a reference to it. Some tests replace the
    // controller midway and build the new one on the same pool.
    std::unique_ptr<RingWindowPool> m_windows;
    // The fakes are plain members and so live across tests. What one test records or sets stays
    // until init() resets it.
    FakeWorkspace m_workspace;
    FakeBookmarks m_bookmarks;
    FakeScreens m_screens;
    FakeMouseButtonState m_buttons;
    FakeKeyboardFocus m_focus;
    SettableClock m_clock;
    std::unique_ptr<RingWindowController> m_controller;
    // Number of disappearance notifications since init(). Tests wait for it to reach 1 to know
    // that hiding has finished.
    int m_disappeared = 0;
    // Serves only as the identity under which the notification is registered, so that cleanup()
    // can remove exactly that registration.
    QObject m_observer;
};

void tst_RingWindowController::init()
{
    m_platform = std::make_unique<FakePlatform>();
    // Fades are seen only with a compositor; without one the ring comes and goes at once.
    m_platform->compositorWatch.setCompositing(true);
    m_windows = std::make_unique<RingWindowPool>();
    Workspace::setInstance(&m_workspace);
    Bookmarks::setInstance(&m_bookmarks);
    Screens::setInstance(&m_screens);
    MouseButtonState::setInstance(&m_buttons);
    KeyboardFocus::setInstance(&m_focus);
    m_screens.m_frames = { QRect(0, 0, 1920, 1080) };
    m_buttons.buttons = Qt::NoButton;
    m_focus.focused.clear();
    m_workspace.activated.clear();
    m_workspace.launchedNames.clear();
    m_workspace.namedApplications = { { "Finder", "/apps/files.desktop" },
        { "Mail", "/apps/mail.desktop" }, { "Safari", "/apps/safari.desktop" } };
    // Core items show their application's name: here the roles' own names.
    m_workspace.displayNames = { { "/apps/files.desktop", "Finder" },
        { "/apps/mail.desktop", "Mail" }, { "/apps/safari.desktop", "Safari" } };
    m_workspace.setRunningApplications({});
    m_workspace.setFrontmostApplication(
        runningApp(100, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop")));
    QFile::remove(MenuItemArray().filePath());

    m_disappeared = 0;
    m_clock.run();
    makeController(m_clock.function());
}

void tst_RingWindowController::cleanup()
{
    m_controller.reset();
    Workspace::setInstance(nullptr);
    Bookmarks::setInstance(nullptr);
    Screens::setInstance(nullptr);
    MouseButtonState::setInstance(nullptr);
    KeyboardFocus::setInstance(nullptr);
    m_windows.reset();
    m_platform.reset();
}

void tst_RingWindowController::show(QPointF point)
{
    // With the default point and the 400-pixel ring, the window lands at (400, 300), since 600 -
    // 200 = 400 and 500 - 200 = 300. Later geometry checks rely on this.
    m_controller->showWindowAtScreenPosition(point);
}

void tst_RingWindowController::waitForFade()
{
    // The fade's own end, however late a loaded machine runs it.
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->core().fading(), 10000);
}

void tst_RingWindowController::settle()
{
    // What was posted before this has run once this has: a "did not happen" is checked after.
    bool reached = false;
    QMetaObject::invokeMethod(
        this, [&reached] { reached = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(reached);
}

QStringList tst_RingWindowController::cellTitles() const
{
    QStringList titles;
    // Reads the titles from the view's cells rather than from the menu items, so a list change
    // that never reached the ring is noticed.
    RingView* view = m_controller->ringView();
    for (qint64 i = 0; i < view->numberOfItemsInSection(0); ++i)
        titles << view->itemForSection(0, i)->title();
    return titles;
}

void tst_RingWindowController::sendKey(QWidget* widget, Qt::Key key)
{
    QTest::keyClick(widget, key);
}

void tst_RingWindowController::placement_data()
{
    // The size setting selects the side of the window: 1 gives 400 pixels, 2 gives 500 and 3 gives
    // 600. The frame column holds the expected result in screen coordinates.
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("swift");
    QTest::addColumn<int>("screens");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QRect>("frame");
    QTest::newRow("centred") << 1 << 0 << 1 << QPointF(600, 500) << QRect(400, 300, 400, 400);
    // Centring on x = 20 would put the left side at 20 - 200 = -180, so the ring is pushed back to
    // 10 pixels from the screen edge.
    QTest::newRow("left edge") << 1 << 0 << 1 << QPointF(20, 500) << QRect(10, 300, 400, 400);
    QTest::newRow("bottom right, 600")
        << 3 << 0 << 1 << QPointF(1915, 1075) << QRect(1310, 470, 600, 600);
    // A second screen switches the edge correction off: the left side stays at -180, although the
    // point is the same as in the left edge row.
    QTest::newRow("two screens") << 1 << 0 << 2 << QPointF(20, 500) << QRect(-180, 300, 400, 400);
    // Swift mode also leaves the ring centred on the pointer, even on one screen: 20 - 250 = -230
    // and 500 - 250 = 250.
    QTest::newRow("swift mode") << 2 << 1 << 1 << QPointF(20, 500) << QRect(-230, 250, 500, 500);
}

void tst_RingWindowController::placement()
{
    QFETCH(int, size);
    QFETCH(int, swift);
    QFETCH(int, screens);
    QFETCH(QPointF, point);
    QFETCH(QRect, frame);
    AppSettings::sharedInstance().setMenuSizeSettings(MenuSize(size));
    AppSettings::sharedInstance().setSwiftMode(SwiftModeSetting(swift));
    if (screens == 2)
        m_screens.m_frames << QRect(1920, 0, 1920, 1080);
    show(point);
    QCOMPARE(m_controller->window()->geometry(), frame);
    QCOMPARE(m_controller->windowFrame(), QRectF(frame));
    QCOMPARE(m_controller->ringView()->geometry(), QRect(QPoint(0, 0), frame.size()));
    const QRect button = m_controller->core().closeButton()->geometry();
    QCOMPARE(button.size(), QSize(30, 30));
    QCOMPARE(button.center(), QRect(QPoint(0, 0), frame.size()).center());
    QCOMPARE(m_focus.focused.size(), 1);
    QCOMPARE(m_focus.focused.first().data(), m_controller->window()->windowHandle());
}

void tst_RingWindowController::showsKeptItemsThenRunningApplications()
{
    m_workspace.setRunningApplications(
        { runningApp(1, QStringLiteral("Mail"), QStringLiteral("/apps/mail.desktop")),
            runningApp(2, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop")) });
    show();
    QCOMPARE(cellTitles(), kSeed + QStringList { "XTerm" });
    // The dot marks what runs: the kept Mail item and the running XTerm.
    RingView* view = m_controller->ringView();
    QVERIFY(!view->itemForSection(0, 0)->highlighted());
    QVERIFY(view->itemForSection(0, 5)->highlighted());
    QVERIFY(view->itemForSection(0, 6)->highlighted());
    QCOMPARE(m_controller->core().numberOfSectionsInRingView(view), 1);
    QVERIFY(m_controller->core().sectionSupportsDrop(view, 0));
}

void tst_RingWindowController::followsTheDesktopWhileShown()
{
    show();
    QCOMPARE(cellTitles(), kSeed);
    RingItem* firstCell = m_controller->ringView()->itemForSection(0, 0);
    m_workspace.setRunningApplications(
        { runningApp(2, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop")) });
    QCOMPARE(cellTitles(), kSeed + QStringList { "XTerm" });
    QVERIFY(m_controller->ringView()->itemForSection(0, 0) != firstCell);
    // A change that adds and removes nothing leaves the cells alone.
    firstCell = m_controller->ringView()->itemForSection(0, 0);
    m_workspace.setRunningApplications(
        { runningApp(2, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop")) });
    QCOMPARE(m_controller->ringView()->itemForSection(0, 0), firstCell);
    m_workspace.setRunningApplications({});
    QCOMPARE(cellTitles(), kSeed);
}

void tst_RingWindowController::fadesInAndOutAndDisappearsOnce()
{
    QVERIFY(!m_controller->windowVisible());
    QVERIFY(!m_controller->window()->isOnScreen());
    show();
    QVERIFY(m_controller->window()->isOnScreen());
    QVERIFY(m_controller->ringView()->acceptsPointer());
    QVERIFY(m_controller->core().keyMonitorInstalled());
    QVERIFY(!m_controller->core().menuShownTimestamp());
    QVERIFY(!m_controller->windowVisible());
    waitForFade();
    QCOMPARE(m_controller->core().alphaValue(), 1.0);
    QVERIFY(m_controller->windowVisible());
    QVERIFY(m_controller->core().menuShownTimestamp());

    m_controller->hideWindow(false);
    QVERIFY(!m_controller->ringView()->acceptsPointer());
    QVERIFY(!m_controller->core().keyMonitorInstalled());
    QVERIFY(m_controller->window()->isOnScreen());
    QTRY_COMPARE(m_disappeared, 1);
    QVERIFY(!m_controller->window()->isOnScreen());
    QCOMPARE(m_controller->core().alphaValue(), 0.0);
    // The fade-in's timestamp survives the hide.
    QVERIFY(m_controller->core().menuShownTimestamp());
    settle();
    QCOMPARE(m_disappeared, 1);
}

void tst_RingWindowController::showDuringFadeOutKeepsTheRing()
{
    show();
    waitForFade();
    // At once: a wait here could outlast the fade-out on a loaded machine.
    m_controller->hideWindow(true);
    QVERIFY(m_controller->core().alphaValue() > 0);
    show(QPointF(900, 600));
    waitForFade();
    settle();
    QCOMPARE(m_disappeared, 0);
    QVERIFY(m_controller->windowVisible());
    QVERIFY(m_controller->window()->isOnScreen());
    QVERIFY(m_controller->core().keyMonitorInstalled());
    QCOMPARE(m_controller->window()->geometry(), QRect(700, 400, 400, 400));
}

void tst_RingWindowController::withoutACompositorComesAndGoesAtOnce()
{
    m_platform->compositorWatch.setCompositing(false);
    m_clock.stop();
    show();
    QVERIFY(m_controller->window()->isOnScreen());
    QCOMPARE(m_controller->core().alphaValue(), 1.0);
    QVERIFY(m_controller->windowVisible());
    const auto shown = m_controller->core().menuShownTimestamp();
    QVERIFY(shown);
    // The close button still waits its 0.75 s after the ring is fully shown.
    m_controller->core().closeButton()->mouseClickBlock()(nullptr);
    QVERIFY(m_controller->windowVisible());

    m_controller->hideWindow(false);
    QVERIFY(!m_controller->window()->isOnScreen());
    QCOMPARE(m_controller->core().alphaValue(), 0.0);
    QVERIFY(!m_controller->ringView()->acceptsPointer());
    QVERIFY(!m_controller->core().keyMonitorInstalled());
    // Posted from the event loop, as after a fade, and once.
    QCOMPARE(m_disappeared, 0);
    QTRY_COMPARE(m_disappeared, 1);
    settle();
    QCOMPARE(m_disappeared, 1);
    QCOMPARE(m_controller->core().menuShownTimestamp(), shown);
}

void tst_RingWindowController::refusesHidingAndMovingDuringModalAction()
{
    show();
    waitForFade();
    m_controller->core().setCanClose(false);
    m_controller->hideWindow(true, true);
    waitForFade();
    QVERIFY(m_controller->windowVisible());
    QVERIFY(m_workspace.activated.isEmpty());
    // Nor does it move away from under its dialog, nor take the keyboard from it.
    const QRect frame = m_controller->window()->geometry();
    const qsizetype focused = m_focus.focused.size();
    m_controller->showWindowAtScreenPosition(frame.center() + QPoint(300, 200));
    QCOMPARE(m_controller->window()->geometry(), frame);
    QCOMPARE(m_focus.focused.size(), focused);
    m_controller->core().setCanClose(true);
    m_controller->hideWindow(true);
    QTRY_COMPARE(m_disappeared, 1);
}

void tst_RingWindowController::closeButtonWaitsAfterFadeIn()
{
    m_workspace.setRunningApplications(
        { runningApp(100, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop")) });
    m_clock.stop();
    show();
    CloseButton* button = m_controller->core().closeButton();
    // Before the fade-in has finished, and within 0.75 s after it, the button does nothing.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(15, 15));
    m_clock.advance(800ms);
    waitForFade();
    m_clock.advance(750ms);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(15, 15));
    QVERIFY(m_controller->windowVisible());
    m_clock.advance(1ms);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(15, 15));
    QTRY_COMPARE(m_disappeared, 1);
    QCOMPARE(m_workspace.activated.size(), 1);
    QCOMPARE(m_workspace.activated.first().displayName(), QStringLiteral("XTerm"));
}

void tst_RingWindowController::clickOpensAndHidesWithoutReactivation()
{
    m_workspace.setRunningApplications(
        { runningApp(100, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop")) });
    show();
    waitForFade();
    RingView* view = m_controller->ringView();
    const QPointF centre = view->toWidgetPoint(view->itemForSection(0, 5)->frame().center());
    QTest::mouseClick(view, Qt::LeftButton, {}, centre.toPoint());
    QCOMPARE(m_workspace.launchedNames, QStringList { "Mail" });
    QTRY_COMPARE(m_disappeared, 1);
    QVERIFY(m_workspace.activated.isEmpty());
}

void tst_RingWindowController::escapeHidesAndReactivates()
{
    m_workspace.setRunningApplications(
        { runningApp(100, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop")) });
    show();
    QCOMPARE(m_controller->lastFrontmostApp()->processIdentifier(), 100);
    sendKey(m_controller->window(), Qt::Key_Escape);
    QCOMPARE(m_workspace.activated.size(), 1);
    QCOMPARE(m_workspace.activated.first().processIdentifier(), 100);
    QVERIFY(!m_controller->lastFrontmostApp());
    QTRY_COMPARE(m_disappeared, 1);

    // An application that quit meanwhile is not activated.
    makeController(RingWindowController::Clock::now);
    show();
    m_workspace.setRunningApplications({});
    sendKey(m_controller->window(), Qt::Key_Escape);
    QCOMPARE(m_workspace.activated.size(), 1);
}

void tst_RingWindowController::escapeHidesAnEmptyRing()
{
    // A record of a kind this version does not know is kept, and shows no cell.
    const QVariantMap unknown { { "class", "HologramMenuItem" }, { "name", "H" } };
    QVERIFY(PropertyList::writeFile(MenuItemArray().filePath(), QVariantList { unknown }));
    AppSettings::sharedInstance().setShowFileManager(false);
    makeController(RingWindowController::Clock::now);
    show();
    QCOMPARE(m_controller->ringView()->numberOfItemsInSection(0), 0);
    sendKey(m_controller->window(), Qt::Key_Right);
    QVERIFY(m_controller->core().keyMonitorInstalled());
    sendKey(m_controller->window(), Qt::Key_Escape);
    QVERIFY(!m_controller->core().keyMonitorInstalled());
    QTRY_COMPARE(m_disappeared, 1);
}

void tst_RingWindowController::showingAgainKeepsTheApplicationBeforeTheRing()
{
    m_workspace.setRunningApplications(
        { runningApp(100, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop")) });
    show();
    // Shown again while it has the keyboard, the ring itself or nothing (a window the window
    // manager does not manage has the focus) is in front: Escape still returns to the xterm.
    const QList<std::optional<RunningApplication>> inFront {
        runningApp(QCoreApplication::applicationPid(), QStringLiteral("Orvex"),
            QStringLiteral("/apps/orvex.desktop")),
        std::nullopt
    };
    for (const auto& frontmost : inFront) {
        m_workspace.setFrontmostApplication(frontmost);
        show();
        QCOMPARE(m_controller->lastFrontmostApp()->processIdentifier(), 100);
    }
    sendKey(m_controller->window(), Qt::Key_Escape);
    QCOMPARE(m_workspace.activated.size(), 1);
    QCOMPARE(m_workspace.activated.first().processIdentifier(), 100);
}

void tst_RingWindowController::arrowKeysWrapAndAreDamped()
{
    m_clock.stop();
    show();
    RingView* view = m_controller->ringView();
    QWidget* window = m_controller->window();
    QCOMPARE(view->highlightedItemPosition(), kNotFound);
    // The first key of any kind only highlights position 0.
    sendKey(window, Qt::Key_Left);
    QCOMPARE(view->highlightedItemPosition(), 0);
    sendKey(window, Qt::Key_Left); // within 0.2 s: swallowed
    QCOMPARE(view->highlightedItemPosition(), 0);
    m_clock.advance(201ms);
    sendKey(window, Qt::Key_Left);
    QCOMPARE(view->highlightedItemPosition(), 5);
    m_clock.advance(201ms);
    sendKey(window, Qt::Key_Right);
    QCOMPARE(view->highlightedItemPosition(), 0);
    m_clock.advance(201ms);
    sendKey(window, Qt::Key_Right);
    QCOMPARE(view->highlightedItemPosition(), 1);
    QVERIFY(m_workspace.launchedNames.isEmpty());
    // Not hidden: hiding takes the key monitor away at once.
    QVERIFY(m_controller->core().keyMonitorInstalled());
}

void tst_RingWindowController::stampedKeysKeepTheirSpacing()
{
    // Presses the server stamped apart count apart, however late they are handled: the clock
    // stands still throughout.
    m_clock.stop();
    show();
    RingView* view = m_controller->ringView();
    QWidget* window = m_controller->window();
    sendStampedKeyPress(window, Qt::Key_Right, 90'000); // highlights 0
    sendStampedKeyPress(window, Qt::Key_Right, 90'300);
    QCOMPARE(view->highlightedItemPosition(), 1);
    // Only 100 ms after the press stamped 90'300, so it is swallowed.
    sendStampedKeyPress(window, Qt::Key_Right, 90'400);
    QCOMPARE(view->highlightedItemPosition(), 1);
    // It comes 201 ms after 90'300 but only 101 ms after the swallowed 90'400. That it counts
    // shows that the interval runs from the last accepted press, and that swallowed ones do not
    // extend it.
    sendStampedKeyPress(window, Qt::Key_Right, 90'501);
    QCOMPARE(view->highlightedItemPosition(), 2);
}

void tst_RingWindowController::returnOpensHighlightedItem()
{
    m_clock.stop();
    show();
    QWidget* window = m_controller->window();
    // Even Return only highlights while nothing is highlighted yet, so a first press cannot launch
    // anything.
    sendKey(window, Qt::Key_Return); // highlights 0
    QVERIFY(m_workspace.launchedNames.isEmpty());
    m_clock.advance(201ms);
    sendKey(window, Qt::Key_Right);
    m_clock.advance(201ms);
    sendKey(window, Qt::Key_Return);
    // Right moved the highlight from 0 to 1, which is Launchpad in the seed.
    QCOMPARE(m_workspace.launchedNames, QStringList { "Launchpad" });
    QTRY_COMPARE(m_disappeared, 1);
    QVERIFY(m_workspace.activated.isEmpty());
}

void tst_RingWindowController::leavesOtherWindowsAndHeldButtonsAlone()
{
    show();
    QLineEdit field;
    field.show();
    sendKey(&field, Qt::Key_A);
    sendKey(&field, Qt::Key_Escape);
    QCOMPARE(field.text(), QStringLiteral("a"));
    QVERIFY(m_controller->core().keyMonitorInstalled());
    QVERIFY(m_workspace.activated.isEmpty());

    m_buttons.buttons = Qt::LeftButton;
    sendKey(m_controller->window(), Qt::Key_Escape);
    sendKey(m_controller->window(), Qt::Key_Right);
    QCOMPARE(m_controller->ringView()->highlightedItemPosition(), kNotFound);
    QVERIFY(m_controller->core().keyMonitorInstalled());
    QVERIFY(!m_controller->core().keydownDate());
}

void tst_RingWindowController::swiftModeOpensOncePerItem()
{
    AppSettings::sharedInstance().setSwiftMode(SwiftModeSetting::AllItems);
    show();
    RingView* view = m_controller->ringView();
    // Not while fading in: the ring is not visible yet.
    QVERIFY(m_controller->core().shouldDisplayTitleOfItemForSection(view, 0, 2));
    waitForFade();
    m_buttons.buttons = Qt::LeftButton;
    QVERIFY(m_controller->core().shouldDisplayTitleOfItemForSection(view, 0, 2));
    QVERIFY(m_workspace.launchedNames.isEmpty());
    m_buttons.buttons = Qt::NoButton;
    QVERIFY(!m_controller->core().shouldDisplayTitleOfItemForSection(view, 0, 2));
    QCOMPARE(m_controller->core().lastSwiftItemIndex(), 2);
    QCOMPARE(m_workspace.launchedNames, QStringList { "App Store" });
    QTRY_COMPARE(m_disappeared, 1);
}

void tst_RingWindowController::swiftModeTwoOpensOnlyRunningItems()
{
    AppSettings::sharedInstance().setSwiftMode(SwiftModeSetting::RunningAppsOnly);
    m_workspace.setRunningApplications(
        { runningApp(7, QStringLiteral("Safari"), QStringLiteral("/apps/safari.desktop")) });
    // A collection whose member runs stays closed under the pointer.
    const QString path = MenuItemArray().filePath();
    const QVariantMap safari { { "class", "CoreMenuItem" }, { "name", "Safari" } };
    const QVariantMap mail { { "class", "CoreMenuItem" }, { "name", "Mail" } };
    const QVariantMap web { { "class", "CollectionMenuItem" }, { "name", "Web" },
        { "subitems", QVariantList { safari } } };
    QVERIFY(PropertyList::writeFile(path, QVariantList { web, mail, safari }));
    makeController(RingWindowController::Clock::now);
    show();
    waitForFade();
    QCOMPARE(cellTitles(), QStringList({ "Finder", "Web", "Mail", "Safari" }));
    RingView* view = m_controller->ringView();
    QVERIFY(m_controller->core().shouldDisplayTitleOfItemForSection(view, 0, 1));
    QVERIFY(m_controller->core().shouldDisplayTitleOfItemForSection(view, 0, 2));
    QVERIFY(m_workspace.launchedNames.isEmpty());
    QCOMPARE(m_controller->core().lastSwiftItemIndex(), -1);
    QVERIFY(!m_controller->core().shouldDisplayTitleOfItemForSection(view, 0, 3));
    QCOMPARE(m_workspace.launchedNames, QStringList { "Safari" });
    QTRY_COMPARE(m_disappeared, 1);
}

void tst_RingWindowController::settingsChangesReachTheShownRing()
{
    m_workspace.setRunningApplications(
        { runningApp(2, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop")) });
    show(QPointF(600, 500));
    waitForFade();
    AppSettings& settings = AppSettings::sharedInstance();

    settings.setRunningAppsStyle(RunningAppsStyle::Hidden);
    QCOMPARE(cellTitles(), kSeed);
    settings.setRunningAppsStyle(RunningAppsStyle::Colour);
    QCOMPARE(cellTitles(), kSeed + QStringList { "XTerm" });
    const auto* running
        = dynamic_cast<const RunningAppMenuItem*>(m_controller->menuItems().objectAtIndex(6).get());
    QVERIFY(running && running->renderColored());

    settings.setShowFileManager(false);
    QCOMPARE(cellTitles(), kSeed.mid(1) + QStringList { "XTerm" });
    // The list dropped the Finder on reading it and wrote itself back at once.
    const auto stored = PropertyList::readFile(m_controller->menuItems().filePath());
    QVERIFY(stored);
    const QVariantList records = stored->toList();
    QCOMPARE(records.size(), kSeed.size() - 1);
    QCOMPARE(records.first().toMap().value("name").toString(), QStringLiteral("Launchpad"));

    settings.setMagnifySettings(true);
    QVERIFY(m_controller->ringView()->magnifyItemsOnMouseOver());

    settings.setWindowTintColor(QColor(Qt::darkBlue));
    QCOMPARE(m_controller->core().closeButton()->defaultColor(), QColor(Qt::white));
    QCOMPARE(m_controller->window()->tintColor(), RingWindow::storedTint(Qt::darkBlue, false));
    settings.setWindowTintColor(QColor(Qt::white));
    QCOMPARE(m_controller->core().closeButton()->defaultColor(),
        QColor::fromRgbF(1.0 / 3, 1.0 / 3, 1.0 / 3));
    QCOMPARE(m_controller->window()->tintColor(), QColor(Qt::white));

    // A visible ring is resized about its centre; a hidden one waits for the next showing.
    settings.setMenuSizeSettings(MenuSize::Medium);
    QCOMPARE(m_controller->window()->geometry(), QRect(350, 250, 500, 500));
    m_controller->hideWindow(false);
    QTRY_COMPARE(m_disappeared, 1);
    settings.setMenuSizeSettings(MenuSize::ExtraLarge);
    QCOMPARE(m_controller->window()->geometry(), QRect(350, 250, 500, 500));
}

void tst_RingWindowController::corruptListWhileShownIsRecovered()
{
    show();
    const QString path = m_controller->menuItems().filePath();
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a property list");
    file.close();
    // The refresh meets a file that cannot be parsed, and the ring must still show its items
    // rather than become empty.
    m_controller->refreshItems();
    QCOMPARE(cellTitles(), kSeed);
    QFile::remove(path);
    m_controller->refreshItems();
    QCOMPARE(cellTitles(), kSeed);
    // The list deleted while shown is written again from memory.
    QVERIFY(QFile::exists(path));
    // A separate array reads the file afresh, which shows that the rewritten file is complete and
    // readable, not merely present.
    MenuItemArray reread(path);
    QCOMPARE(reread.count(), quint64(kSeed.size()));
}

void tst_RingWindowController::cellsFollowTintAndTitleSettings()
{
    AppSettings& settings = AppSettings::sharedInstance();
    settings.setWindowTintColor(QColor(Qt::white));
    settings.setTitleDisplay(TitleDisplay::AllItems);
    show();
    RingItem* cell = m_controller->ringView()->itemForSection(0, 0);
    QCOMPARE(cell->highlightColor(), QColor(Qt::black));
    QVERIFY(cell->alwaysShowTitle());
    // With titles always in the cells the hovered one needs no popover.
    QVERIFY(
        !m_controller->core().shouldDisplayTitleOfItemForSection(m_controller->ringView(), 0, 0));
    settings.setWindowTintColor(QColor(20, 40, 120));
    settings.setTitleDisplay(TitleDisplay::HoveredItem);
    m_controller->refreshItems();
    cell = m_controller->ringView()->itemForSection(0, 0);
    QCOMPARE(cell->highlightColor(), QColor(Qt::white));
    QVERIFY(!cell->alwaysShowTitle());
    QVERIFY(
        m_controller->core().shouldDisplayTitleOfItemForSection(m_controller->ringView(), 0, 0));
}

void tst_RingWindowController::dragCell(qint64 from, qint64 to)
{
    RingView* view = m_controller->ringView();
    const auto send = [view](QEvent::Type type, QPointF viewPoint, Qt::MouseButtons held) {
        // The points come in the view's own coordinates and are turned into widget and global
        // ones, which the event carries together.
        const QPointF local = view->toWidgetPoint(viewPoint);
        QMouseEvent event(type, local, view->mapToGlobal(local), Qt::LeftButton, held, {});
        QApplication::sendEvent(view, &event);
    };
    send(QEvent::MouseButtonPress, view->itemForSection(0, from)->frame().center(), Qt::LeftButton);
    // Walks once round the ring in steps of one degree and stops at the first point where the view
    // reports the wanted gap. This avoids working out angles from the number of cells and holds
    // for any ring size.
    for (int step = 0; step < 360; ++step) {
        const double angle = step * std::numbers::pi / 180;
        const QPointF point = RingGeometry::pointAtAngle(angle, view->radius(), view->size());
        send(QEvent::MouseMove, point, Qt::LeftButton);
        if (view->draggedItemSection() == 0 && view->draggedItemPosition() == to) {
            // The release goes to the same point, so the gap cannot move on before the drop. No
            // button is held any more, as in a real release.
            send(QEvent::MouseButtonRelease, point, Qt::NoButton);
            return;
        }
    }
    // This leaves only the helper; the calling test goes on to its own checks.
    QFAIL("the gap never opened there");
}

QStringList tst_RingWindowController::namesInFile() const
{
    QStringList result;
    const auto contents = PropertyList::readFile(MenuItemArray().filePath());
    // A failed read becomes an empty QVariant, whose list is empty, so the loop does not run.
    for (const QVariant& record : contents.value_or(QVariant()).toList())
        result.append(record.toMap().value("name").toString());
    return result;
}

void tst_RingWindowController::draggedCellMovesTheItemAndIsStored()
{
    show();
    waitForFade();
    // Launchpad, lifted, is dropped in front of Mail: four cells on, counted without it.
    dragCell(1, 4);
    const QStringList moved { "Finder", "App Store", "iTunes", "Safari", "Launchpad", "Mail" };
    // Without Launchpad the row is Finder, App Store, iTunes, Safari, Mail. Gap 4 lies between
    // Safari and Mail, which puts Launchpad at index 4.
    QCOMPARE(cellTitles(), moved);
    QCOMPARE(namesInFile(), moved);
    // The cell under the pointer is the item that opens.
    RingView* view = m_controller->ringView();
    QCOMPARE(view->itemForSection(0, 4)->title(), QStringLiteral("Launchpad"));
    const QPointF centre = view->toWidgetPoint(view->itemForSection(0, 4)->frame().center());
    QTest::mouseClick(view, Qt::LeftButton, {}, centre.toPoint());
    QCOMPARE(m_workspace.launchedNames, QStringList { "Launchpad" });
}

void tst_RingWindowController::movedRunningApplicationReturnsToTheEnd()
{
    m_workspace.setRunningApplications(
        { runningApp(2, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop")) });
    show();
    waitForFade();
    m_controller->core().didMoveItemFromSection(m_controller->ringView(), 0, 6, 0, 0);
    QCOMPARE(m_controller->menuItems().objectAtIndex(0)->name(), QStringLiteral("XTerm"));
    QCOMPARE(namesInFile(), kSeed);
    m_controller->refreshItems(false);
    QCOMPARE(cellTitles(), kSeed + QStringList { "XTerm" });

    // A move the list cannot follow leaves it alone, and the ring shows the list again.
    m_controller->core().didMoveItemFromSection(m_controller->ringView(), 0, 9, 0, 0);
    QCOMPARE(cellTitles(), kSeed + QStringList { "XTerm" });
}

void tst_RingWindowController::dropsChangeTheListAndTheFile()
{
    QTemporaryDir dir;
    QStringList paths;
    for (const QString name : { "a.txt", "b.txt", "c.txt" }) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        paths << f.fileName();
    }
    show();
    waitForFade();
    RingView* view = m_controller->ringView();
    QVERIFY(m_controller->core().didReceiveDrag(view, RingDraggingInfo(paths, {}, {}), 0, 2));
    const QStringList dropped { "Finder", "Launchpad", "a", "b", "c", "App Store", "iTunes",
        "Safari", "Mail" };
    QCOMPARE(cellTitles(), dropped);
    QCOMPARE(namesInFile(), dropped);
    // What no longer makes an item is refused, and the file is left alone.
    QVERIFY(!m_controller->core().didReceiveDrag(
        view, RingDraggingInfo({ dir.filePath("gone.txt") }, {}, {}), 0, 0));
    QCOMPARE(namesInFile(), dropped);

    // Into a collection: files from outside, then a cell of the ring.
    m_controller->menuItems().insertObject(std::make_shared<CollectionMenuItem>("Group"), 0);
    m_controller->persistItems();
    m_controller->refreshItems(false);
    QVERIFY(m_controller->core().canDrop(view, RingDraggingInfo({ paths.first() }, {}, {}), 0, 0));
    QVERIFY(m_controller->core().didDrop(view, RingDraggingInfo({ paths.first() }, {}, {}), 0, 0));
    QVERIFY(m_controller->core().canDropItemInSection(view, 0, 2, 0, 0));
    m_controller->core().didDropItemInSection(view, 0, 2, 0, 0);
    QCOMPARE(cellTitles(),
        QStringList({ "Group", "Finder", "a", "b", "c", "App Store", "iTunes", "Safari", "Mail" }));
    const auto records = PropertyList::readFile(MenuItemArray().filePath())->toList();
    QStringList grouped;
    for (const QVariant& record : records.first().toMap().value("subitems").toList())
        grouped << record.toMap().value("name").toString();
    QCOMPARE(grouped, QStringList({ "a", "Launchpad" }));
    // The file manager and running applications stay where they are.
    QVERIFY(!m_controller->core().canDropItemInSection(view, 0, 1, 0, 0));
}

void tst_RingWindowController::documentDroppedOntoAnApplicationOpensAndHides()
{
    QTemporaryDir dir;
    QFile page(dir.filePath("page.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    m_platform->launchServices.opens.insert("/apps/safari.desktop", { page.fileName() });
    m_workspace.setRunningApplications(
        { runningApp(100, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop")) });
    show();
    waitForFade();
    RingView* view = m_controller->ringView();
    const RingDraggingInfo other({ dir.filePath("other.txt") }, {}, {});
    QVERIFY(!m_controller->core().canDrop(view, other, 0, 4));
    QVERIFY(!m_controller->core().didDrop(view, other, 0, 4));
    QVERIFY(m_controller->windowVisible());

    const RingDraggingInfo document({ page.fileName() }, {}, {});
    QVERIFY(m_controller->core().canDrop(view, document, 0, 4));
    QVERIFY(m_controller->core().didDrop(view, document, 0, 4));
    QCOMPARE(m_workspace.openedFilesWithNames.size(), 1);
    QCOMPARE(m_workspace.openedFilesWithNames.first().first, page.fileName());
    QCOMPARE(m_workspace.openedFilesWithNames.first().second, QStringLiteral("Safari"));
    QTRY_COMPARE(m_disappeared, 1);
    QVERIFY(m_workspace.activated.isEmpty());
    QCOMPARE(namesInFile(), kSeed);
}

// Makes the QApplication that widgets need and runs the tests. The class is defined in a source
// file, so its generated meta-object code has to be included after it.
QTEST_MAIN(tst_RingWindowController)
#include "tst_ringwindowcontroller.moc"
