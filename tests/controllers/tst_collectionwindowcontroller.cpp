#include "FakePlatform.h"
#include "ItemRecords.h"
#include "RunningApps.h"
#include "SettableClock.h"
#include "StampedKeyPress.h"
#include "chrome/CloseButton.h"
#include "controllers/CollectionWindowController.h"
#include "controllers/RingContextMenus.h"
#include "controllers/RingKeyMonitor.h"
#include "controllers/RingWindowController.h"
#include "controllers/RingWindowPool.h"
#include "foundation/PropertyList.h"
#include "items/CollectionMenuItem.h"
#include "items/ImageCache.h"
#include "items/ItemEditors.h"
#include "items/MenuItemArray.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "ring/RingDraggingInfo.h"
#include "ring/RingItem.h"
#include "ring/RingView.h"
#include "ring/RingWindow.h"
#include "settings/AppSettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

using namespace ItemRecords;

namespace {

// Leaves out hidden entries and separators and strips the '&' that marks keyboard mnemonics, so
// the result compares with the plain words a user sees.
QStringList visibleTitles(const QMenu* menu)
{
    QStringList titles;
    for (const QAction* action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator())
            titles << action->text().remove('&');
    }
    return titles;
}

} // namespace

// The collection ring through the main ring controller that opens it, on the offscreen
// platform with a fake desktop and real item records on disk.
class tst_CollectionWindowController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void geometry_data();
    void geometry();
    void showsMembersOnlyWithDotsForApplications();
    void escapeAndCloseButtonCloseOnlyTheCollectionRing();
    void openedMemberHidesBothRings_data();
    void openedMemberHidesBothRings();
    void keysActOnTheCollectionRingOnly();
    void keysReachTheRingInFront();
    void mainRingTitleGoesUnderTheCollectionRing();
    void hideRulesCountTheCollectionRing();
    void reducedItemMenu_data();
    void reducedItemMenu();
    void removedMemberChangesTheIconOnTheMainRing();
    void dropsAndMovesChangeTheCollectionInTheFile();
    void emptyAndUnresolvedCollectionsKeepTheirRecords();
    void nestedCollectionsTakeTheRingsPlace();
    void folderMemberShowsTheBrowserOverTheRing();

private:
    QStringList storedMembers(qsizetype collectionIndex = 0) const;
    // Shows the main ring and clicks the item at position; answers the collection ring.
    CollectionWindowController* openCollection(qint64 position = 0);
    QStringList titles(RingView* view) const;
    // The controller, with its disappearances counted.
    void makeController(RingClock clock)
    {
        m_controller = std::make_unique<RingWindowController>(*m_windows, std::move(clock));
        connect(m_controller.get(), &MainRingController::didDisappear, &m_observer,
            [this] { ++m_disappeared; });
    }

    // Members are destroyed in reverse order, so the controller goes before the pool it was given,
    // and both go before the fake platform.
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<RingWindowPool> m_windows;
    // Runs after init(); tests about the spacing of keys stop it and move it on by hand.
    SettableClock m_clock;
    std::unique_ptr<RingWindowController> m_controller;
    // Counts notifications that the main ring has gone: 0 while only the collection ring closes, 1
    // when both rings go.
    int m_disappeared = 0;
    QObject m_observer;
};

void tst_CollectionWindowController::init()
{
    m_platform = std::make_unique<FakePlatform>();
    m_windows = std::make_unique<RingWindowPool>();
    KTSchemeCommunicationCenter::defaultCenter().setUrlSchemeOfRecipient("orvex-toolkit-com");
    AppSettings& settings = AppSettings::sharedInstance();
    settings.setShowFileManager(false);
    settings.setRunningAppsStyle(RunningAppsStyle::Grey);
    settings.setMenuSizeSettings(MenuSize::Small);
    settings.setSwiftMode(SwiftModeSetting::Off);
    settings.setTitleDisplay(TitleDisplay::HoveredItem);
    m_platform->screens.m_frames = { QRect(0, 0, 1920, 1080) };
    m_platform->workspace.namedApplications
        = { { "Mail", "/apps/mail.desktop" }, { "Safari", "/apps/safari.desktop" } };
    m_platform->workspace.displayNames = { { "/apps/mail.desktop", "Mail" },
        { "/apps/safari.desktop", "Safari" }, { "/apps/files.desktop", "Finder" } };
    // The companion answers.
    m_platform->urlSchemes.registerScheme("orvex-toolkit-com");
    QFile::remove(MenuItemArray().filePath());
    QCursor::setPos(5, 5);
    m_disappeared = 0;
    m_clock.run();
}

void tst_CollectionWindowController::cleanup()
{
    ItemEditors::setLinkEditorRunner({});
    m_controller.reset();
    // Collection rings that faded out go on the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_windows.reset();
    m_platform.reset();
}

QStringList tst_CollectionWindowController::storedMembers(qsizetype collectionIndex) const
{
    QStringList names;
    const QVariantList records = storedList();
    for (const QVariant& member : records.value(collectionIndex).toMap().value("subitems").toList())
        names << member.toMap().value("name").toString();
    return names;
}

CollectionWindowController* tst_CollectionWindowController::openCollection(qint64 position)
{
    if (!m_controller) {
        makeController(m_clock.function());
        m_controller->showWindowAtScreenPosition(QPointF(600, 500));
    }
    m_controller->core().didClickItemForSection(m_controller->ringView(), 0, position);
    return m_controller->collectionController();
}

QStringList tst_CollectionWindowController::titles(RingView* view) const
{
    QStringList result;
    for (qint64 i = 0; i < view->numberOfItemsInSection(0); ++i)
        result << view->itemForSection(0, i)->title();
    return result;
}

void tst_CollectionWindowController::geometry_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("screens");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("mainSide");
    QTest::addColumn<int>("side");
    QTest::newRow("1") << 1 << 1 << QPointF(600, 500) << 400 << 300;
    QTest::newRow("2") << 2 << 1 << QPointF(600, 500) << 500 << 350;
    QTest::newRow("3") << 3 << 1 << QPointF(900, 540) << 600 << 400;
    QTest::newRow("4") << 4 << 1 << QPointF(960, 540) << 800 << 500;
    // The main ring may stand over the edge with two screens; the collection ring is moved
    // just onto the monitor under the pointer.
    QTest::newRow("off the left edge") << 1 << 2 << QPointF(20, 500) << 400 << 300;
    QTest::newRow("near the left edge") << 1 << 1 << QPointF(20, 500) << 400 << 300;
}

void tst_CollectionWindowController::geometry()
{
    QFETCH(int, size);
    QFETCH(int, screens);
    QFETCH(QPointF, point);
    QFETCH(int, mainSide);
    QFETCH(int, side);
    AppSettings::sharedInstance().setMenuSizeSettings(MenuSize(size));
    if (screens == 2)
        m_platform->screens.m_frames << QRect(1920, 0, 1920, 1080);
    // The collection stands on the left, at position 3 of 4.
    writeList({ link("Top"), link("Right"), link("Bottom"),
        collection("Group", { core("Mail"), link("Docs") }) });
    makeController(RingWindowController::Clock::now);
    m_controller->showWindowAtScreenPosition(point);
    QCOMPARE(m_controller->window()->width(), mainSide);
    const RingItem* cell = m_controller->ringView()->itemForSection(0, 3);
    RingView* view = m_controller->ringView();
    const QPointF centre = view->mapToGlobal(view->toWidgetPoint(cell->frame().center()));

    // Centred on the cell where that keeps it on the monitor, else moved just onto it.
    const QRectF around(centre.x() - side / 2.0, centre.y() - side / 2.0, side, side);
    const QRectF screen(0, 0, 1920, 1080);
    QPointF expected = centre;
    if (around.left() < 0)
        expected.setX(side / 2.0);
    if (around.top() < 0)
        expected.setY(side / 2.0);
    QCOMPARE(point.x() < 100, expected != centre);

    CollectionWindowController* ring = openCollection(3);
    QVERIFY(ring);
    const QRect frame = ring->window()->geometry();
    QCOMPARE(frame.size(), QSize(side, side));
    QVERIFY2(QLineF(QRectF(frame).center(), expected).length() <= 1.0,
        qPrintable(QStringLiteral("%1,%2 against %3,%4")
                       .arg(QRectF(frame).center().x())
                       .arg(QRectF(frame).center().y())
                       .arg(expected.x())
                       .arg(expected.y())));
    QVERIFY(screen.contains(QRectF(frame)));
    QCOMPARE(ring->ringView()->geometry(), QRect(QPoint(0, 0), frame.size()));
    QCOMPARE(ring->core().closeButton()->geometry().center(),
        QRect(QPoint(0, 0), frame.size()).center());
    QVERIFY(ring->window()->isOnScreen());
    // Over the main ring, which stays and no longer takes the pointer.
    QVERIFY(m_controller->window()->isOnScreen());
    QVERIFY(!m_controller->ringView()->acceptsPointer());
    QVERIFY(ring->ringView()->acceptsPointer());
    QCOMPARE(m_platform->keyboardFocus.focused.last().data(), ring->window()->windowHandle());
}

void tst_CollectionWindowController::showsMembersOnlyWithDotsForApplications()
{
    m_platform->workspace.setRunningApplications({ runningApp(7, "Safari", "/apps/safari.desktop"),
        runningApp(8, "XTerm", "/apps/xterm.desktop") });
    writeList({ collection("Group",
                    { core("Safari"), core("Mail"), link("Docs"),
                        collection("Inner", { core("Safari") }) }),
        link("Spare") });
    CollectionWindowController* ring = openCollection();
    QVERIFY(ring);
    RingView* view = ring->ringView();
    // The members alone: the running xterm stays on the main ring.
    QCOMPARE(titles(view), QStringList({ "Safari", "Mail", "Docs", "Inner" }));
    // Safari runs too but gets no item of its own, being a member of Group. XTerm is in no record,
    // so it joins at the end.
    QCOMPARE(titles(m_controller->ringView()), QStringList({ "Group", "Spare", "XTerm" }));
    // highlighted() tells of the dot for a running application; the item picked by key is told by
    // highlightedItemPosition().
    QVERIFY(view->itemForSection(0, 0)->highlighted());
    QVERIFY(!view->itemForSection(0, 1)->highlighted());
    // A member collection whose member runs carries no dot here.
    QVERIFY(!view->itemForSection(0, 3)->highlighted());

    // The dots follow applications starting and quitting; nothing joins the ring.
    m_platform->workspace.setRunningApplications({ runningApp(9, "Mail", "/apps/mail.desktop") });
    // The new list replaced the whole old one, so Safari quit and Mail started in one step. The
    // dots are right without waiting for events.
    QVERIFY(!view->itemForSection(0, 0)->highlighted());
    QVERIFY(view->itemForSection(0, 1)->highlighted());
    QCOMPARE(titles(view), QStringList({ "Safari", "Mail", "Docs", "Inner" }));
}

void tst_CollectionWindowController::escapeAndCloseButtonCloseOnlyTheCollectionRing()
{
    m_platform->compositorWatch.setCompositing(true);
    writeList({ link("Spare"), collection("Group", { core("Mail"), core("Safari") }) });
    for (const bool escape : { true, false }) {
        m_controller.reset();
        CollectionWindowController* ring = openCollection(1);
        QVERIFY(ring);
        QVERIFY(!ring->windowVisible());
        QTRY_VERIFY(ring->windowVisible());
        QPointer<CollectionWindowController> watched(ring);
        RingWindow* window = ring->window();
        if (escape)
            QTest::keyClick(window, Qt::Key_Escape);
        else // at once: no delay after the fade-in
            ring->core().closeButton()->mouseClickBlock()(nullptr);
        QVERIFY(!m_controller->collectionController());
        QVERIFY(m_controller->ringView()->acceptsPointer());
        QCOMPARE(m_platform->keyboardFocus.focused.last().data(),
            m_controller->window()->windowHandle());
        // It fades out and goes by itself; the main ring stays.
        QTRY_VERIFY(!watched);
        QVERIFY(!window->isOnScreen() || window == m_controller->window());
        QVERIFY(m_controller->windowVisible());
        QCOMPARE(m_disappeared, 0);
        // Read again 0.3 s later; the collection's title shows.
        QTRY_COMPARE(m_controller->ringView()->highlightedItemPosition(), 1);
    }
    QVERIFY(m_platform->workspace.launchedNames.isEmpty());
}

void tst_CollectionWindowController::openedMemberHidesBothRings_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("return") << "return";
    QTest::newRow("swift mode") << "swift";
    QTest::newRow("document dropped") << "drop";
}

void tst_CollectionWindowController::openedMemberHidesBothRings()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    QFile page(dir.filePath("page.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    m_platform->launchServices.opens.insert("/apps/safari.desktop", { page.fileName() });
    m_platform->workspace.setRunningApplications({ runningApp(3, "XTerm", "/apps/xterm.desktop") });
    m_platform->workspace.setFrontmostApplication(runningApp(3, "XTerm", "/apps/xterm.desktop"));
    AppSettings::sharedInstance().setSwiftMode(
        how == "swift" ? SwiftModeSetting::AllItems : SwiftModeSetting::Off);
    writeList({ collection("Group", { core("Mail"), core("Safari") }) });
    CollectionWindowController* ring = openCollection();
    QVERIFY(ring);
    RingView* view = ring->ringView();
    if (how == "click") {
        const QPointF centre = view->toWidgetPoint(view->itemForSection(0, 1)->frame().center());
        QTest::mouseClick(view, Qt::LeftButton, {}, centre.toPoint());
    } else if (how == "return") {
        m_clock.stop();
        QTest::keyClick(ring->window(), Qt::Key_Left); // highlights 0
        QTest::keyClick(ring->window(), Qt::Key_Left); // at once: to the last
        QVERIFY(m_platform->workspace.launchedNames.isEmpty());
        m_clock.advance(201ms);
        QTest::keyClick(ring->window(), Qt::Key_Return);
    } else if (how == "swift") {
        QVERIFY(!ring->core().shouldDisplayTitleOfItemForSection(view, 0, 1));
    } else {
        const RingDraggingInfo document({ page.fileName() }, {}, {});
        QVERIFY(!ring->core().canDrop(view, document, 0, 0));
        QVERIFY(ring->core().canDrop(view, document, 0, 1));
        QVERIFY(ring->core().didDrop(view, document, 0, 1));
        QCOMPARE(m_platform->workspace.openedFilesWithNames.size(), 1);
    }
    if (how != "drop")
        QCOMPARE(m_platform->workspace.launchedNames, QStringList { "Safari" });
    QVERIFY(!m_controller->collectionController());
    QTRY_COMPARE(m_disappeared, 1);
    // What was opened keeps the focus.
    QVERIFY(m_platform->workspace.activated.isEmpty());
    QCOMPARE(storedMembers(), QStringList({ "Mail", "Safari" }));
}

void tst_CollectionWindowController::keysActOnTheCollectionRingOnly()
{
    writeList({ link("Spare"), collection("Group", { core("Mail"), core("Safari"), link("A") }) });
    // Stopped before the ring opens, so no time passes between keys unless the test moves the
    // clock on.
    m_clock.stop();
    CollectionWindowController* ring = openCollection(1);
    QVERIFY(ring);
    QWidget* window = ring->window();
    RingView* view = ring->ringView();
    // Nothing is highlighted yet, so the first Right picks member 0 and holds nothing up: the next
    // one steps to 1 with no time between. That step starts the 0.2 s in which the third Right is
    // ignored.
    QTest::keyClick(window, Qt::Key_Right);
    QCOMPARE(view->highlightedItemPosition(), 0);
    QTest::keyClick(window, Qt::Key_Right);
    QCOMPARE(view->highlightedItemPosition(), 1);
    QTest::keyClick(window, Qt::Key_Right); // within 0.2 s
    QCOMPARE(view->highlightedItemPosition(), 1);
    // Presses stamped by the server are spaced by their stamps, not by when they are handled.
    m_clock.advance(201ms);
    sendStampedKeyPress(window, Qt::Key_Left, 7'000);
    // Stamped only 100 ms after the press at 7000, so it is dropped: the highlight moved once,
    // from 1 to 0.
    sendStampedKeyPress(window, Qt::Key_Left, 7'100);
    QCOMPARE(view->highlightedItemPosition(), 0);
    // 300 ms after the accepted press at 7000, so it counts, and Left from 0 wraps round to the
    // last of three members, 2.
    sendStampedKeyPress(window, Qt::Key_Left, 7'300);
    QCOMPARE(view->highlightedItemPosition(), 2);
    // The main ring's keys are left alone.
    QCOMPARE(m_controller->ringView()->highlightedItemPosition(), kNotFound);
    QVERIFY(m_controller->collectionController());
    QVERIFY(m_platform->workspace.launchedNames.isEmpty());
}

void tst_CollectionWindowController::keysReachTheRingInFront()
{
    writeList({ link("Spare"), collection("Group", { core("Mail"), core("Safari") }) });
    m_clock.stop();
    CollectionWindowController* ring = openCollection(1);
    QVERIFY(ring);
    RingKeyMonitor& monitor = RingKeyMonitor::instance();
    QVERIFY(monitor.installed());
    QCOMPARE(monitor.front(), &ring->core());
    // With both rings shown, a key that lands in the main ring's window (the window manager
    // may hand it the focus) still reaches the collection ring in front.
    QTest::keyClick(m_controller->window(), Qt::Key_Right);
    QCOMPARE(ring->ringView()->highlightedItemPosition(), 0);
    QCOMPARE(m_controller->ringView()->highlightedItemPosition(), kNotFound);
    QTest::keyClick(m_controller->window(), Qt::Key_Escape);
    QVERIFY(!m_controller->collectionController());
    QVERIFY(m_controller->windowVisible());
    // Then the main ring is in front again, and the only ring the filter serves.
    QCOMPARE(monitor.front(), &m_controller->core());
    QTest::keyClick(m_controller->window(), Qt::Key_Right);
    QCOMPARE(m_controller->ringView()->highlightedItemPosition(), 0);
    m_controller->hideWindow(true);
    QVERIFY(!monitor.front());
    QVERIFY(!monitor.installed());
}

void tst_CollectionWindowController::mainRingTitleGoesUnderTheCollectionRing()
{
    writeList({ link("Spare"), collection("Group", { core("Mail"), core("Safari") }) });
    m_controller = std::make_unique<RingWindowController>(*m_windows, m_clock.function());
    m_controller->showWindowAtScreenPosition(QPointF(600, 500));
    RingView* view = m_controller->ringView();
    RingItem* cell = view->itemForSection(0, 1);
    const QPointF over = view->toWidgetPoint(cell->frame().center());
    QMouseEvent move(QEvent::MouseMove, over, view->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTRY_VERIFY(cell->titleVisible());
    QVERIFY(openCollection(1));
    // Its title would stand over a member of the collection ring.
    QVERIFY(!cell->titleVisible());
}

void tst_CollectionWindowController::hideRulesCountTheCollectionRing()
{
    writeList({ link("Spare"), collection("Group", { core("Mail"), core("Safari") }) });
    CollectionWindowController* ring = openCollection(1);
    QVERIFY(ring);
    const QRect main = m_controller->window()->geometry();
    const QRect inner = ring->window()->geometry();
    QVERIFY(inner.left() < main.left()); // the collection stands on the left
    const struct
    {
        QPoint pointer;
        bool hovering;
    } cases[] = {
        { QPoint(5, 5), false },
        { main.topLeft() + QPoint(5, 5), true },
        { QPoint(inner.left() + 3, inner.center().y()), true },
    };
    for (const auto& c : cases) {
        QCursor::setPos(c.pointer);
        QCOMPARE(m_controller->mouseHoveringOverMenu(), c.hovering);
    }
    // A plain hide leaves both rings; a forced one closes both.
    m_controller->hideWindow(true);
    QVERIFY(m_controller->collectionController());
    QVERIFY(m_controller->windowVisible());
    // While an action of the collection ring runs, neither goes.
    ring->core().setCanClose(false);
    m_controller->hideWindow(true, true);
    QVERIFY(m_controller->collectionController());
    ring->core().setCanClose(true);
    // The main ring shown anew elsewhere does not leave the collection ring behind.
    m_controller->showWindowAtScreenPosition(QPointF(1200, 600));
    QVERIFY(!m_controller->collectionController());
    QVERIFY(m_controller->ringView()->acceptsPointer());
    ring = openCollection(1);
    QVERIFY(ring);
    m_controller->hideWindow(true, true);
    QVERIFY(!m_controller->collectionController());
    QTRY_COMPARE(m_disappeared, 1);
}

void tst_CollectionWindowController::reducedItemMenu_data()
{
    QTest::addColumn<QVariantMap>("record");
    // Compared whole and in order with what visibleTitles() returns, so an extra entry fails as
    // much as a missing one.
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("link") << link("Docs") << QStringList({ "Edit", "Rename", "Remove from Orvex" });
    QTest::newRow("running core item")
        << core("Safari") << QStringList({ "Quit Application", "Remove from Orvex" });
    // The file manager's item has a menu here, unlike on the main ring.
    QTest::newRow("file manager") << core("Finder") << QStringList({ "Remove from Orvex" });
    QTest::newRow("file") << file("/docs/a.txt")
                          << QStringList({ "Open With...", "Remove from Orvex" });
    // No "Ungroup Collection" for a member collection.
    QTest::newRow("member collection")
        << collection("Inner", { link("A") }) << QStringList({ "Rename", "Remove from Orvex" });
}

void tst_CollectionWindowController::reducedItemMenu()
{
    QFETCH(QVariantMap, record);
    QFETCH(QStringList, entries);
    ItemEditors::setLinkEditorRunner([](auto&&...) {});
    m_platform->workspace.namedApplications.insert("Finder", "/apps/files.desktop");
    m_platform->workspace.setRunningApplications(
        { runningApp(7, "Safari", "/apps/safari.desktop") });
    m_platform->launchServices.defaults = { { "/docs/a.txt", "/apps/edit.desktop" } };
    m_platform->launchServices.applications = { { "/docs/a.txt", { "/apps/edit.desktop" } } };
    writeList({ collection("Group", { record }) });
    CollectionWindowController* ring = openCollection();
    QVERIFY(ring);
    RingContextMenus* menus = ring->core().contextMenus();
    QVERIFY(!menus->outsideItemMenu());
    ring->core().didRightClickItemForSection(ring->ringView(), 0, 0);
    QTRY_VERIFY(menus->itemMenu()->isVisible());
    QCOMPARE(visibleTitles(menus->itemMenu()), entries);
    menus->itemMenu()->close();
    // A right click beside the members offers nothing.
    ring->core().didRightClickOutsideOfItemInSection(ring->ringView(), 0, 0);
    QTest::qWait(20);
    QVERIFY(!QApplication::activePopupWidget());
}

void tst_CollectionWindowController::removedMemberChangesTheIconOnTheMainRing()
{
    writeList({ link("Spare"), collection("Group", { core("Mail"), core("Safari"), link("A") }) });
    CollectionWindowController* ring = openCollection(1);
    QVERIFY(ring);
    const QImage before = m_controller->ringView()->itemForSection(0, 1)->image();
    ring->core().didRightClickItemForSection(ring->ringView(), 0, 0);
    QTRY_VERIFY(ring->core().contextMenus()->itemMenu()->isVisible());
    ring->core().contextMenus()->actions().remove();
    ring->core().contextMenus()->itemMenu()->close();
    QCOMPARE(titles(ring->ringView()), QStringList({ "Safari", "A" }));
    QCOMPARE(storedMembers(1), QStringList({ "Safari", "A" }));
    m_controller->collectionWindowControllerShouldClose(ring);
    QTRY_VERIFY(m_controller->ringView()->itemForSection(0, 1)->image() != before);
    QCOMPARE(m_controller->ringView()->itemForSection(0, 1)->title(), QStringLiteral("Group"));
}

void tst_CollectionWindowController::dropsAndMovesChangeTheCollectionInTheFile()
{
    QTemporaryDir dir;
    QStringList paths;
    for (const QString name : { "a.txt", "b.txt" }) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        paths << f.fileName();
    }
    writeList({ collection("Group", { link("L1"), link("L2"), link("L3") }), link("Spare") });
    CollectionWindowController* ring = openCollection();
    QVERIFY(ring);
    RingView* view = ring->ringView();
    QVERIFY(ring->core().sectionSupportsDrop(view, 0));

    // Between members: into the collection, in the dragged order.
    QVERIFY(ring->core().didReceiveDrag(view, RingDraggingInfo(paths, {}, {}), 0, 1));
    QCOMPARE(storedMembers(), QStringList({ "L1", "a", "b", "L2", "L3" }));
    QVERIFY(ring->core().didReceiveDrag(
        view, RingDraggingInfo({}, { "https://new.example/" }, {}), 0, 5));
    QCOMPARE(storedMembers().size(), 6);

    // Onto a member: only documents it opens; links and members are refused.
    const RingDraggingInfo urls({}, { "https://other.example/" }, {});
    QVERIFY(!ring->core().canDrop(view, urls, 0, 0));
    QVERIFY(!ring->core().didDrop(view, urls, 0, 0));
    QVERIFY(!ring->core().canDropItemInSection(view, 0, 0, 0, 1));
    ring->core().didDropItemInSection(view, 0, 0, 0, 1);
    QCOMPARE(storedMembers().size(), 6);

    // A move is stored and is no removal: the member keeps what it stored.
    ring->core().didMoveItemFromSection(view, 0, 0, 0, 2);
    QCOMPARE(storedMembers().mid(0, 3), QStringList({ "a", "b", "L1" }));
    ring->core().didMoveItemFromSection(view, 0, 9, 0, 0);
    QCOMPARE(storedMembers().mid(0, 3), QStringList({ "a", "b", "L1" }));
    // The main ring's own list still holds the collection with the change.
    QCOMPARE(storedList().size(), 2);
    QCOMPARE(titles(view).mid(0, 3), QStringList({ "a", "b", "L1" }));
}

void tst_CollectionWindowController::emptyAndUnresolvedCollectionsKeepTheirRecords()
{
    // Members whose kind this version does not know make no item and stay in the file.
    const QVariantMap unknown { { "class", "HologramMenuItem" }, { "name", "H" } };
    const QVariantList records { collection("Empty", {}),
        collection("Lost", { unknown, unknown }) };
    writeList(records);
    for (qint64 position : { 0, 1 }) {
        CollectionWindowController* ring = openCollection(position);
        QVERIFY(ring);
        QCOMPARE(ring->ringView()->numberOfItemsInSection(0), 0);
        // Every key passes but Escape; Escape and the close button close it.
        QTest::keyClick(ring->window(), Qt::Key_Return);
        QTest::keyClick(ring->window(), Qt::Key_Right);
        QCOMPARE(m_controller->collectionController(), ring);
        ring->core().didClickItemForSection(ring->ringView(), 0, 0);
        ring->core().didMoveItemFromSection(ring->ringView(), 0, 0, 0, 1);
        if (position == 0)
            ring->core().closeButton()->mouseClickBlock()(nullptr);
        else
            QTest::keyClick(ring->window(), Qt::Key_Escape);
        QVERIFY(!m_controller->collectionController());
        QTest::qWait(int(RingWindowController::kCollectionReloadDelay.count()) + 50);
    }
    QCOMPARE(storedList(), records);
    QVERIFY(m_controller->windowVisible());
}

void tst_CollectionWindowController::nestedCollectionsTakeTheRingsPlace()
{
    // Ten collections, each inside the one before, the innermost holding Mail.
    QVariantMap nested = collection("Level 10", { core("Mail") });
    for (int level = 9; level >= 1; --level)
        nested = collection(QStringLiteral("Level %1").arg(level), { link("Side"), nested });
    writeList({ nested });
    CollectionWindowController* ring = openCollection();
    QVERIFY(ring);
    const QRect frame = ring->window()->geometry();
    for (int level = 1; level < 10; ++level) {
        QCOMPARE(ring->collectionItem()->name(), QStringLiteral("Level %1").arg(level));
        ring->core().didClickItemForSection(ring->ringView(), 0, 1);
        // The same ring, in the same place, shows the member collection.
        QCOMPARE(m_controller->collectionController(), ring);
        QCOMPARE(ring->window()->geometry(), frame);
    }
    QCOMPARE(titles(ring->ringView()), QStringList { "Mail" });
    // A change in there is written into the innermost collection of the list.
    ring->core().didReceiveDrag(
        ring->ringView(), RingDraggingInfo({}, { "https://deep.example/" }, {}), 0, 1);
    QVariantMap stored = storedList().first().toMap();
    for (int level = 1; level < 10; ++level)
        stored = stored.value("subitems").toList().at(1).toMap();
    QCOMPARE(stored.value("name").toString(), QStringLiteral("Level 10"));
    QCOMPARE(stored.value("subitems").toList().size(), 2);
    // Reading the list again hands the ring the fresh innermost collection.
    m_controller->refreshItems(false);
    ring->core().didReceiveDrag(
        ring->ringView(), RingDraggingInfo({}, { "https://more.example/" }, {}), 0, 2);
    stored = storedList().first().toMap();
    for (int level = 1; level < 10; ++level)
        stored = stored.value("subitems").toList().at(1).toMap();
    QCOMPARE(stored.value("subitems").toList().size(), 3);
    ring->core().didClickItemForSection(ring->ringView(), 0, 0);
    QCOMPARE(m_platform->workspace.launchedNames, QStringList { "Mail" });
    QVERIFY(!m_controller->collectionController());
}

void tst_CollectionWindowController::folderMemberShowsTheBrowserOverTheRing()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Sub"));
    AppSettings::sharedInstance().setSwiftMode(SwiftModeSetting::AllItems);
    writeList({ collection("Group", { file(dir.path()), core("Mail") }) });
    m_platform->compositorWatch.setCompositing(true);
    CollectionWindowController* ring = openCollection();
    QVERIFY(ring);
    QTRY_VERIFY(ring->windowVisible());
    RingView* view = ring->ringView();
    // Swift mode opens the folder once, not again while the pointer stays on it.
    QVERIFY(!ring->core().shouldDisplayTitleOfItemForSection(view, 0, 0));
    QVERIFY(ring->core().folderPopover());
    QTRY_VERIFY(ring->core().folderPopover()->isVisible());
    QCursor::setPos(5, 5);
    // Shown, the browser counts as the ring for hide requests, wherever the pointer is.
    QVERIFY(ring->mouseHoveringOverMenu());
    QVERIFY(m_controller->mouseHoveringOverMenu());
    // A click on the ring while it is shown only closes it.
    ring->core().didClickItemForSection(view, 0, 1);
    QVERIFY(!ring->core().folderPopover());
    QVERIFY(m_platform->workspace.launchedNames.isEmpty());
    QVERIFY(m_controller->collectionController());
    QVERIFY(ring->core().shouldDisplayTitleOfItemForSection(view, 0, 0));
    QVERIFY(!ring->core().folderPopover());
    // A moment later the pointer outside both rings lets them go.
    QTRY_VERIFY(!m_controller->mouseHoveringOverMenu());
}

QTEST_MAIN(tst_CollectionWindowController)
#include "tst_collectionwindowcontroller.moc"
