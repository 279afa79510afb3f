#include "RingKeyResultPrinter.h"
#include "controllers/PressTimeline.h"
#include "controllers/RingHidePolicy.h"
#include "controllers/RingKeyHandler.h"
#include "controllers/RingPlacement.h"
#include "controllers/SwiftMode.h"
#include "controllers/TintRule.h"
#include "foundation/NotFound.h"

#include <QColor>
#include <QTest>

using namespace std::chrono_literals;

// Lets keys_data use the nested result type as a column and keys fetch it again with QFETCH.
Q_DECLARE_METATYPE(RingKeyHandler::Result)

// The platform-free decisions of the main ring: placement, keys, swift mode, hide guards.
class tst_RingRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ringSide_data();
    void ringSide();
    void collectionRingSide_data();
    void collectionRingSide();
    void clamping_data();
    void clamping();
    void keptOnScreen_data();
    void keptOnScreen();
    void keys_data();
    void keys();
    void keyDamping();
    void escapeIsNotDamped();
    void dampingByPressTime_data();
    void dampingByPressTime();
    void collectionRingKeys();
    void swiftMode_data();
    void swiftMode();
    void hideGuards_data();
    void hideGuards();
    void closeButtonGuard();
    void hover_data();
    void hover();
    void tint_data();
    void tint();
};

// Settings 1 to 4 have their own sizes; a value outside them falls back to the size of setting 1.
void tst_RingRules::ringSide_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<qreal>("side");
    QTest::newRow("1") << 1 << qreal(400);
    QTest::newRow("2") << 2 << qreal(500);
    QTest::newRow("3") << 3 << qreal(600);
    QTest::newRow("4") << 4 << qreal(800);
    QTest::newRow("out of range") << 7 << qreal(400);
}

void tst_RingRules::ringSide()
{
    QFETCH(int, setting);
    QFETCH(qreal, side);
    QCOMPARE(RingPlacement::ringSide(MenuSize(setting)), side);
}

// One setting drives both rings, so each row also names the main ring's side. The collection ring
// is the smaller one in all of them, and 0 falls back like setting 1.
void tst_RingRules::collectionRingSide_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<qreal>("side");
    QTest::addColumn<qreal>("mainSide");
    QTest::newRow("1") << 1 << qreal(300) << qreal(400);
    QTest::newRow("2") << 2 << qreal(350) << qreal(500);
    QTest::newRow("3") << 3 << qreal(400) << qreal(600);
    QTest::newRow("4") << 4 << qreal(500) << qreal(800);
    QTest::newRow("out of range") << 0 << qreal(300) << qreal(400);
}

void tst_RingRules::collectionRingSide()
{
    QFETCH(int, setting);
    QFETCH(qreal, side);
    QFETCH(qreal, mainSide);
    QCOMPARE(RingPlacement::collectionRingSide(MenuSize(setting)), side);
    QCOMPARE(RingPlacement::ringSide(MenuSize(setting)), mainSide);
}

// A ring that would stick out of the screen is moved until its edge is 10 points inside, so the
// nearest allowed centre is half the side plus 10 from that edge. For a 400 ring that is 210.
void tst_RingRules::clamping_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<qreal>("side");
    QTest::addColumn<int>("screens");
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<int>("swift");
    QTest::addColumn<QPointF>("centre");
    const QRectF screen(0, 0, 1920, 1080);
    const QRectF offset(100, 50, 800, 600);
    QTest::newRow("inside") << QPointF(500, 500) << 400.0 << 1 << screen << 0 << QPointF(500, 500);
    // 20 points from the left edge: the ring's left edge ends 10 points inside.
    QTest::newRow("left edge") << QPointF(20, 500) << 400.0 << 1 << screen << 0
                               << QPointF(210, 500);
    // 1920 - 10 - 200 = 1710. The height of 500 is already fine and stays.
    QTest::newRow("right edge") << QPointF(1900, 500) << 400.0 << 1 << screen << 0
                                << QPointF(1710, 500);
    QTest::newRow("top edge") << QPointF(500, 5) << 400.0 << 1 << screen << 0 << QPointF(500, 210);
    QTest::newRow("bottom edge") << QPointF(500, 1070) << 400.0 << 1 << screen << 0
                                 << QPointF(500, 870);
    // Both axes are corrected independently: 1920 - 10 - 400 = 1510 and 1080 - 10 - 400 = 670.
    QTest::newRow("corner, 800 ring")
        << QPointF(1919, 1079) << 800.0 << 1 << screen << 0 << QPointF(1510, 670);
    // The ring's edges lie exactly on the screen's edges at 0. That does not count as sticking
    // out, so the 10 point margin is not applied and the centre stays at 200.
    QTest::newRow("exactly fits") << QPointF(200, 200) << 400.0 << 1 << screen << 0
                                  << QPointF(200, 200);
    // The frame's origin counts too: 100 + 10 + 200 = 310 and 50 + 10 + 200 = 260.
    QTest::newRow("offset screen")
        << QPointF(120, 60) << 400.0 << 1 << offset << 0 << QPointF(310, 260);
    // With more than one screen the point is kept, although the ring reaches 180 points past the
    // left edge. Swift mode and the lack of a screen keep it as well.
    QTest::newRow("two screens") << QPointF(20, 500) << 400.0 << 2 << screen << 0
                                 << QPointF(20, 500);
    QTest::newRow("swift mode") << QPointF(20, 500) << 400.0 << 1 << screen << 1
                                << QPointF(20, 500);
    QTest::newRow("no screen") << QPointF(20, 500) << 400.0 << 0 << QRectF() << 0
                               << QPointF(20, 500);
}

void tst_RingRules::clamping()
{
    QFETCH(QPointF, point);
    QFETCH(qreal, side);
    QFETCH(int, screens);
    QFETCH(QRectF, frame);
    QFETCH(int, swift);
    QFETCH(QPointF, centre);
    QCOMPARE(
        RingPlacement::clampedCentre(point, side, screens, frame, SwiftModeSetting(swift)), centre);
    QCOMPARE(RingPlacement::frameAround(centre, side),
        QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side));
}

void tst_RingRules::keptOnScreen_data()
{
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<QRectF>("screen");
    QTest::addColumn<QRectF>("kept");
    const QRectF screen(0, 0, 1920, 1080);
    const QRectF right(1920, 0, 1280, 1024);
    QTest::newRow("on it") << QRectF(10, 10, 300, 300) << screen << QRectF(10, 10, 300, 300);
    QTest::newRow("exactly fits") << QRectF(0, 780, 300, 300) << screen << QRectF(0, 780, 300, 300);
    // Just enough, with no margin.
    QTest::newRow("over the top") << QRectF(1383, -32, 300, 300) << screen
                                  << QRectF(1383, 0, 300, 300);
    QTest::newRow("over the right and bottom")
        << QRectF(1700, 900, 300, 300) << screen << QRectF(1620, 780, 300, 300);
    QTest::newRow("over the left of the second screen")
        << QRectF(1850, 100, 300, 300) << right << QRectF(1920, 100, 300, 300);
    QTest::newRow("larger than the screen")
        << QRectF(-50, -50, 2000, 1200) << screen << QRectF(0, 0, 2000, 1200);
}

void tst_RingRules::keptOnScreen()
{
    QFETCH(QRectF, frame);
    QFETCH(QRectF, screen);
    QFETCH(QRectF, kept);
    QCOMPARE(RingPlacement::keptOnScreen(frame, screen), kept);
}

void tst_RingRules::keys_data()
{
    using A = RingKeyHandler::Action;
    using R = RingKeyHandler::Result;
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inRing");
    QTest::addColumn<bool>("button");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("highlighted");
    QTest::addColumn<R>("result");
    const int left = RingKeyHandler::kLeftArrow, right = RingKeyHandler::kRightArrow;
    const int ret = RingKeyHandler::kReturn, esc = RingKeyHandler::kEscape;
    QTest::newRow("other window") << right << false << false << 5ll << 1ll << R { A::PassOn };
    QTest::newRow("button held") << right << true << true << 5ll << 1ll << R { A::PassOn };
    QTest::newRow("empty ring") << right << true << false << 0ll << kNotFound << R { A::PassOn };
    QTest::newRow("escape, empty ring")
        << esc << true << false << 0ll << kNotFound << R { A::Hide };
    QTest::newRow("escape") << esc << true << false << 5ll << kNotFound << R { A::Hide };
    QTest::newRow("first key highlights 0")
        << ret << true << false << 5ll << kNotFound << R { A::Highlight, 0 };
    QTest::newRow("first letter highlights 0")
        << 0 << true << false << 5ll << kNotFound << R { A::Highlight, 0 };
    QTest::newRow("right") << right << true << false << 5ll << 1ll << R { A::Highlight, 2 };
    QTest::newRow("right wraps") << right << true << false << 5ll << 4ll << R { A::Highlight, 0 };
    QTest::newRow("left") << left << true << false << 5ll << 3ll << R { A::Highlight, 2 };
    QTest::newRow("left wraps") << left << true << false << 5ll << 0ll << R { A::Highlight, 4 };
    QTest::newRow("single item right")
        << right << true << false << 1ll << 0ll << R { A::Highlight, 0 };
    QTest::newRow("return opens") << ret << true << false << 5ll << 3ll << R { A::Open, 3 };
    QTest::newRow("other key swallowed") << 0 << true << false << 5ll << 3ll << R { A::Consume };
    QTest::newRow("stale highlight")
        << right << true << false << 2ll << 7ll << R { A::Highlight, 0 };
}

void tst_RingRules::keys()
{
    QFETCH(int, key);
    QFETCH(bool, inRing);
    QFETCH(bool, button);
    QFETCH(qint64, count);
    QFETCH(qint64, highlighted);
    QFETCH(RingKeyHandler::Result, result);
    // A new handler for each row, so the damping started by one row cannot swallow the key of the
    // next.
    RingKeyHandler handler;
    const auto got
        = handler.handle({ key, inRing, button, count, highlighted }, RingKeyHandler::Clock::now());
    QCOMPARE(got, result);
}

void tst_RingRules::keyDamping()
{
    using A = RingKeyHandler::Action;
    RingKeyHandler handler;
    const auto t0 = RingKeyHandler::Clock::now();
    // The braces follow the order key, in ring, button held, item count, highlighted index.
    const RingKeyHandler::Press right { RingKeyHandler::kRightArrow, true, false, 5, 1 };
    QCOMPARE(handler.handle(right, t0), (RingKeyHandler::Result { A::Highlight, 2 }));
    // A second press within 0.2 s is swallowed and does not move the highlight.
    QCOMPARE(handler.handle({ RingKeyHandler::kRightArrow, true, false, 5, 2 }, t0 + 150ms),
        (RingKeyHandler::Result { A::Consume }));
    // The limit is inclusive: exactly 200 ms after the first press is still swallowed, and 201 ms
    // acts.
    QCOMPARE(handler.handle({ RingKeyHandler::kRightArrow, true, false, 5, 2 }, t0 + 200ms),
        (RingKeyHandler::Result { A::Consume }));
    // The two swallowed presses did not move the date. If they did, the press at 201 ms would come
    // 1 ms after the last one and be swallowed too, and quick repeats could hold the highlight in
    // place.
    QCOMPARE(handler.keydownDate(), std::optional(t0));
    QCOMPARE(handler.handle({ RingKeyHandler::kRightArrow, true, false, 5, 2 }, t0 + 201ms),
        (RingKeyHandler::Result { A::Highlight, 3 }));
    // Keys passed on to other windows do not start the damping.
    RingKeyHandler fresh;
    fresh.handle({ RingKeyHandler::kRightArrow, false, false, 5, 1 }, t0);
    QVERIFY(!fresh.keydownDate());
}

void tst_RingRules::escapeIsNotDamped()
{
    RingKeyHandler handler;
    const auto t0 = RingKeyHandler::Clock::now();
    handler.handle({ RingKeyHandler::kRightArrow, true, false, 5, 1 }, t0);
    // Only 10 ms after a press that acted, where an arrow key would be consumed. Closing the ring
    // must not wait for the damping.
    QCOMPARE(handler.handle({ RingKeyHandler::kEscape, true, false, 5, 2 }, t0 + 10ms).action,
        RingKeyHandler::Action::Hide);
}

// The gap between the stamps decides, not the gap between the moments of handling. A stalled
// program may handle two distinct presses at once, or one quick pair far apart.
void tst_RingRules::dampingByPressTime_data()
{
    // Server stamps of two right-arrow presses, when each is handled (ms after the first
    // could have been), and whether the second moves the highlight.
    QTest::addColumn<quint64>("firstStamp");
    QTest::addColumn<quint64>("secondStamp");
    QTest::addColumn<int>("firstHandled");
    QTest::addColumn<int>("secondHandled");
    QTest::addColumn<bool>("acts");
    // Stamps count in 32 bits: 100 steps after this value comes 0. A second stamp of 200 is
    // therefore 300 ms later, although the plain number is far smaller.
    const quint64 beforeWrap = 0xffffffffull - 99; // 100 ms before the stamp wraps to 0
    // By the clock these two are 0 ms apart and the second would be swallowed. By their stamps
    // they are 300 ms apart, so it acts.
    QTest::newRow("0.3 s apart, handled together after a stall")
        << 5000ull << 5300ull << 800 << 800 << true;
    QTest::newRow("0.1 s apart, handled 0.4 s apart") << 5000ull << 5100ull << 0 << 400 << false;
    QTest::newRow("0.2 s apart is still damped") << 5000ull << 5200ull << 0 << 500 << false;
    QTest::newRow("0.3 s across the wrap") << beforeWrap << 200ull << 600 << 600 << true;
    // 50 ms before the wrap and 50 ms after it make 100 ms, which is damped in spite of the 900 ms
    // between handling.
    QTest::newRow("0.1 s across the wrap, handled 0.9 s apart")
        << beforeWrap + 50 << 50ull << 0 << 900 << false;
    // A stamp of 0 means there is none, and the time of handling is used in its place.
    QTest::newRow("unstamped: 0.3 s by the clock") << 0ull << 0ull << 0 << 300 << true;
    QTest::newRow("unstamped: 0.1 s by the clock") << 0ull << 0ull << 0 << 100 << false;
}

void tst_RingRules::dampingByPressTime()
{
    QFETCH(quint64, firstStamp);
    QFETCH(quint64, secondStamp);
    QFETCH(int, firstHandled);
    QFETCH(int, secondHandled);
    QFETCH(bool, acts);
    using R = RingKeyHandler::Result;
    const auto t0 = RingKeyHandler::Clock::now();
    // One timeline and one handler serve both presses: the timeline has to relate the second stamp
    // to the first, and the handler has to remember when the first press acted.
    PressTimeline timeline;
    RingKeyHandler handler;
    const auto right = [](qint64 highlighted) {
        return RingKeyHandler::Press { RingKeyHandler::kRightArrow, true, false, 5, highlighted };
    };
    QCOMPARE(handler.handle(right(1),
                 timeline.pressedAt(firstStamp, t0 + std::chrono::milliseconds(firstHandled))),
        (R { RingKeyHandler::Action::Highlight, 2 }));
    // The highlight passed in is 2, where the first press put it, so a press that acts gives 3.
    const R second = handler.handle(
        right(2), timeline.pressedAt(secondStamp, t0 + std::chrono::milliseconds(secondHandled)));
    const R moved { RingKeyHandler::Action::Highlight, 3 };
    QCOMPARE(second, acts ? moved : R { RingKeyHandler::Action::Consume });
}

void tst_RingRules::collectionRingKeys()
{
    using A = RingKeyHandler::Action;
    using R = RingKeyHandler::Result;
    RingKeyHandler handler(RingRole::Kind::Collection);
    const auto t0 = RingKeyHandler::Clock::now();
    const auto press = [](int key, qint64 highlighted, qint64 count = 3) {
        return RingKeyHandler::Press { key, true, false, count, highlighted };
    };
    // An empty collection ring lets every key through but Escape, which closes it.
    QCOMPARE(handler.handle(press(RingKeyHandler::kReturn, kNotFound, 0), t0), R { A::PassOn });
    QCOMPARE(handler.handle(press(RingKeyHandler::kEscape, kNotFound, 0), t0), R { A::Hide });
    // The first key only highlights the first member, before the damping and outside it.
    QCOMPARE(
        handler.handle(press(RingKeyHandler::kRightArrow, kNotFound), t0), (R { A::Highlight, 0 }));
    QVERIFY(!handler.keydownDate());
    QCOMPARE(
        handler.handle(press(RingKeyHandler::kRightArrow, 0), t0 + 10ms), (R { A::Highlight, 1 }));
    QCOMPARE(handler.handle(press(RingKeyHandler::kRightArrow, 1), t0 + 100ms), R { A::Consume });
    // A highlight lost in between comes back at once, damping or not.
    QCOMPARE(handler.handle(press(RingKeyHandler::kLeftArrow, kNotFound), t0 + 120ms),
        (R { A::Highlight, 0 }));
    QCOMPARE(
        handler.handle(press(RingKeyHandler::kLeftArrow, 0), t0 + 300ms), (R { A::Highlight, 2 }));
    QCOMPARE(handler.handle(press(RingKeyHandler::kEscape, 2), t0 + 310ms), R { A::Hide });
    QCOMPARE(handler.handle(press(RingKeyHandler::kReturn, 2), t0 + 600ms), (R { A::Open, 2 }));
}

// Mode 0 opens nothing by hovering, mode 1 opens whatever item is newly reached, and mode 2 opens
// running applications but no collections. The last column value of -1 means that no item was
// opened before.
void tst_RingRules::swiftMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("button");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("collection");
    QTest::addColumn<bool>("opens");
    QTest::newRow("off") << 0 << false << true << 2ll << -1ll << true << false << false;
    QTest::newRow("1 any item") << 1 << false << true << 2ll << -1ll << false << false << true;
    QTest::newRow("1 collection") << 1 << false << true << 2ll << -1ll << false << true << true;
    // The position equals the last one opened, so resting the pointer on an item does not open it
    // over and over.
    QTest::newRow("1 same item again")
        << 1 << false << true << 2ll << 2ll << false << true << false;
    QTest::newRow("1 button held") << 1 << true << true << 2ll << -1ll << false << false << false;
    // A ring that is no longer visible must not open the item under the pointer.
    QTest::newRow("1 fading out") << 1 << false << false << 2ll << -1ll << false << false << false;
    QTest::newRow("2 running") << 2 << false << true << 2ll << -1ll << true << false << true;
    QTest::newRow("2 not running") << 2 << false << true << 2ll << -1ll << false << false << false;
    QTest::newRow("2 running collection")
        << 2 << false << true << 2ll << -1ll << true << true << false;
    QTest::newRow("2 same item") << 2 << false << true << 2ll << 2ll << true << false << false;
}

void tst_RingRules::swiftMode()
{
    QFETCH(int, mode);
    QFETCH(bool, button);
    QFETCH(bool, visible);
    QFETCH(qint64, position);
    QFETCH(qint64, last);
    QFETCH(bool, running);
    QFETCH(bool, collection);
    QFETCH(bool, opens);
    QCOMPARE(SwiftMode::shouldOpen(
                 { SwiftModeSetting(mode), button, visible, position, last, running, collection }),
        opens);
}

// The decision travels as an int, which needs no metatype for the enum; the test casts the
// policy's answer the same way.
void tst_RingRules::hideGuards_data()
{
    using D = RingHidePolicy::Decision;
    QTest::addColumn<bool>("canClose");
    QTest::addColumn<bool>("collectionOpen");
    QTest::addColumn<bool>("collectionCanClose");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("decision");
    QTest::newRow("plain") << true << false << true << false << int(D::Hide);
    // Force does not override a ring that may not close at the moment.
    QTest::newRow("modal action") << false << false << true << true << int(D::Refuse);
    // An open collection blocks an ordinary hide even though it could close. Forcing closes the
    // collection first and then hides the ring, unless the collection itself is busy.
    QTest::newRow("collection, not forced") << true << true << true << false << int(D::Refuse);
    QTest::newRow("collection, forced")
        << true << true << true << true << int(D::CloseCollectionAndHide);
    QTest::newRow("collection busy, forced") << true << true << false << true << int(D::Refuse);
}

void tst_RingRules::hideGuards()
{
    QFETCH(bool, canClose);
    QFETCH(bool, collectionOpen);
    QFETCH(bool, collectionCanClose);
    QFETCH(bool, force);
    QFETCH(int, decision);
    QCOMPARE(int(RingHidePolicy::decide({ canClose, collectionOpen, collectionCanClose, force })),
        decision);
}

// The close button works only after the ring has been shown for more than 750 ms, so a click meant
// for something else just as the ring appears does not close it.
void tst_RingRules::closeButtonGuard()
{
    const auto shown = RingHidePolicy::Clock::now();
    // Without a time of showing the answer is no, however late the click comes.
    QVERIFY(!RingHidePolicy::closeButtonMayHide(std::nullopt, shown + 10s));
    QVERIFY(!RingHidePolicy::closeButtonMayHide(shown, shown + 100ms));
    // The limit itself still refuses; 751 ms is the first whole millisecond that allows hiding.
    QVERIFY(!RingHidePolicy::closeButtonMayHide(shown, shown + 750ms));
    QVERIFY(RingHidePolicy::closeButtonMayHide(shown, shown + 751ms));
}

// An open context menu counts as hovering even with the pointer elsewhere, so the ring is treated
// as in use. A shown folder browser does the same while no collection is open.
void tst_RingRules::hover_data()
{
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("inWindow");
    QTest::addColumn<bool>("popover");
    QTest::addColumn<bool>("collection");
    QTest::addColumn<bool>("overCollection");
    QTest::addColumn<bool>("hovering");
    QTest::newRow("outside") << false << false << false << false << false << false;
    QTest::newRow("over the ring") << false << true << false << false << false << true;
    QTest::newRow("context menu open") << true << false << false << false << false << true;
    QTest::newRow("folder browser shown") << false << false << true << false << false << true;
    // An open collection alone is not hovering; the pointer must be over it, its browser or the
    // main ring.
    QTest::newRow("collection, over neither") << false << false << false << true << false << false;
    QTest::newRow("collection, over the main ring")
        << false << true << false << true << false << true;
    QTest::newRow("collection, over it or its browser")
        << false << false << false << true << true << true;
    // The collection ring answers for a browser it shows; the main ring's own is closed.
    QTest::newRow("collection, stale main browser")
        << false << false << true << true << false << false;
}

void tst_RingRules::hover()
{
    QFETCH(bool, menu);
    QFETCH(bool, inWindow);
    QFETCH(bool, popover);
    QFETCH(bool, collection);
    QFETCH(bool, overCollection);
    QFETCH(bool, hovering);
    QCOMPARE(RingHidePolicy::mouseHoveringOverMenu(
                 { menu, inWindow, popover, collection, overCollection }),
        hovering);
}

// The two greys fix the limit between 0.65, which is not light, and 0.7, which is.
void tst_RingRules::tint_data()
{
    QTest::addColumn<QColor>("tint");
    QTest::addColumn<bool>("light");
    QTest::newRow("white") << QColor(Qt::white) << true;
    QTest::newRow("black") << QColor(Qt::black) << false;
    QTest::newRow("light grey") << QColor::fromRgbF(0.7f, 0.7f, 0.7f) << true;
    QTest::newRow("mid grey") << QColor::fromRgbF(0.65f, 0.65f, 0.65f) << false;
    QTest::newRow("yellow") << QColor(Qt::yellow) << true;
    // Blue has one channel at full strength and still is not light, so the strongest channel alone
    // cannot decide.
    QTest::newRow("blue") << QColor(Qt::blue) << false;
    // A default QColor is invalid and must give a definite answer, the same as a dark tint.
    QTest::newRow("invalid") << QColor() << false;
}

void tst_RingRules::tint()
{
    QFETCH(QColor, tint);
    QFETCH(bool, light);
    QCOMPARE(TintRule::isLight(tint), light);
}

// Runs with a QCoreApplication, so no display is needed. QColor is a plain value type and works
// without a GUI application.
QTEST_GUILESS_MAIN(tst_RingRules)
#include "tst_ringrules.moc"
