/*
 * Checks where a ring puts its cells and how it recovers when its data changes. A test ring
 * supplies titles, is attached to a view of 400 by 400 and is read by reloadData, after which
 * frames, sizes and arcs are compared with worked numbers. Angles start at the top and run
 * clockwise, so a cell's centre is (200 + r·sin a, 200 + r·cos a) with y up. Changing the hover, a
 * relative size or the start arc moves nothing by itself: a size update, a layout call or a reload
 * has to follow.
 */
#include "TestRing.h"
#include "ring/RingGeometry.h"
#include "ring/RingTitlePopover.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <numbers>

using std::numbers::pi;

namespace {

// An absolute tolerance, and a NaN on either side gives false, so a broken number cannot pass.
bool near(double a, double b, double tolerance = 0.01)
{
    return std::abs(a - b) <= tolerance;
}

QString describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A failure is recorded but returns from this helper alone, so the calling test goes on; the
// message prints both rectangles because the reported line is the same for all callers.
void compareFrame(const QRectF& actual, const QRectF& expected, double tolerance = 0.01)
{
    QVERIFY2(near(actual.x(), expected.x(), tolerance) && near(actual.y(), expected.y(), tolerance)
            && near(actual.width(), expected.width(), tolerance)
            && near(actual.height(), expected.height(), tolerance),
        qPrintable(describe(actual) + " != " + describe(expected)));
}

} // namespace

// The ring's geometry, layout, magnification and reloads, checked against the worked numbers.
class tst_RingLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void radiusDependsOnCount_data();
    void radiusDependsOnCount();
    void eightCellsInFourHundredPoints();
    void fourCellsAreCappedAtAQuarter();
    void magnificationAroundSlotZero();
    void magnificationOffKeepsEveryCellAtOne();
    void gapLeavesTheSlotEmpty();
    void reloadKeepsHoverInsideTheNewCount();
    void reloadForgetsHoverBeyondTheNewCount();
    void reloadFreesCellsAndPopovers();
    void emptyAndDegenerateRings();
    void aHugeSourceMakesOnlyTheCellsARingCanShow();
    void missingRelativeSizeGivesAnEmptyFrame();
    void centreArcIgnoresStartArc();
    void animatedLayoutReachesItsTarget();
};

void tst_RingLayout::radiusDependsOnCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("radius");
    // The radius changes in a step: up to 10 cells it is still 122, and from 11 it is 136 in the
    // same view.
    QTest::newRow("8 cells") << 8 << 122.0;
    QTest::newRow("10 cells") << 10 << 122.0;
    QTest::newRow("11 cells") << 11 << 136.0;
    QTest::newRow("12 cells") << 12 << 136.0;
}

void tst_RingLayout::radiusDependsOnCount()
{
    QFETCH(int, count);
    QFETCH(double, radius);
    TestRing ring(TestRing::letters(count));
    RingView view;
    view.resize(400, 400);
    ring.attach(view);
    view.reloadData();
    QCOMPARE(view.totalNumberOfItems(), count);
    QVERIFY(near(view.radius(), radius, 1e-9));
}

void tst_RingLayout::eightCellsInFourHundredPoints()
{
    TestRing ring(TestRing::letters(8));
    RingView view;
    view.resize(400, 400);
    ring.attach(view);
    view.reloadData();

    QCOMPARE(view.startArc(), 0.0);
    // Eight cells share 2π, so each has π/4 and the first is centred half an arc in, at π/8.
    QVERIFY(near(view.centerArcForItem(view.itemForSection(0, 0)), pi / 8, 1e-9));
    // The side is radius × arc / 1.41 = 122 × 0.7854 / 1.41 = 67.96. The centre at π/8 is (246.69,
    // 312.71), and half a side less gives (212.71, 278.74).
    compareFrame(view.itemForSection(0, 0)->frame(), { 212.71, 278.74, 67.96, 67.96 });
    compareFrame(view.itemForSection(0, 2)->frame(), { 278.74, 119.33, 67.96, 67.96 });
    compareFrame(view.itemForSection(0, 4)->frame(), { 119.33, 53.31, 67.96, 67.96 });
    // The widget is placed once, flipped into Qt's y-down coordinates.
    const QRect geometry = view.itemForSection(0, 0)->geometry();
    // The widget starts 2 points outside the frame, as far as the selection rectangle reaches. Its
    // left is 210.71 and its top 400 − 278.74 − 67.96 − 2 = 51.30; one pixel of slack covers the
    // rounding to whole numbers.
    QVERIFY(std::abs(geometry.left() - (212.71 - 2)) <= 1);
    QVERIFY(std::abs(geometry.top() - (400 - 278.74 - 67.96 - 2)) <= 1);
}

void tst_RingLayout::fourCellsAreCappedAtAQuarter()
{
    TestRing ring(TestRing::letters(4));
    RingView view;
    view.resize(400, 400);
    ring.attach(view);
    view.reloadData();
    // Uncapped, the arc of π/2 would make a cell 135.9 points wide.
    QVERIFY(near(view.radius() * (pi / 2) / 1.41, 135.9, 0.05));
    // The cap is a quarter of the view's width, 100. The centre stays on the ring at π/4, (286.27,
    // 286.27), so the corner is 50 less on both axes.
    compareFrame(view.itemForSection(0, 0)->frame(), { 236.27, 236.27, 100, 100 });
}

void tst_RingLayout::magnificationAroundSlotZero()
{
    TestRing ring(TestRing::letters(8));
    RingView view;
    view.resize(400, 400);
    // Without animation the frames have their final values as soon as the sizes are updated.
    view.setAnimationDuration(0);
    view.setMagnifyItemsOnMouseOver(true);
    ring.attach(view);
    view.reloadData();
    view.setMouseOverItemIndex(0);
    view.updateItemSizes();

    // The hovered cell gets 1 + π, and each slot of distance takes off π/4, down to 1 on the
    // opposite side. Distance is counted the shorter way round, so positions 1 and 7 match.
    const double expected[] = { 4.1416, 3.3562, 2.5708, 1.7854, 1.0, 1.7854, 2.5708, 3.3562 };
    for (int p = 0; p < 8; ++p)
        QVERIFY2(near(view.relativeSizeOfItemInSection(0, p), expected[p], 1e-4),
            qPrintable(QString::number(p)));
    // The sizes add up to 20.566, so slot 0 gets 2π × 4.1416 / 20.566 = 1.2653. Starting at π/8 −
    // 0.6326 = −0.23995 keeps its centre where it was before it grew.
    QVERIFY(near(view.startArc(), -0.23995, 1e-5));
    const QRectF first = view.itemForSection(0, 0)->frame();
    // The wider arc would allow 109.5 points, so the quarter-width cap applies here too.
    QCOMPARE(first.width(), 100.0);
    // Still centred at π/8 on the ring.
    const QPointF centre = RingGeometry::pointAtAngle(pi / 8, 122, { 400, 400 });
    QVERIFY(near(first.center().x(), centre.x()) && near(first.center().y(), centre.y()));
    // The smallest cell has 2π / 20.566 = 0.3055 of the circle, and 122 × 0.3055 / 1.41 = 26.43.
    QVERIFY(near(view.itemForSection(0, 4)->frame().width(), 26.43));
}

void tst_RingLayout::magnificationOffKeepsEveryCellAtOne()
{
    TestRing ring(TestRing::letters(8));
    RingView view;
    view.resize(400, 400);
    ring.attach(view);
    view.reloadData();
    // In both rounds exactly one of the two switches is off, and either one is enough to keep the
    // sizes at 1.
    for (bool magnify : { false, true }) {
        view.setMagnifyItemsOnMouseOver(magnify);
        // With magnification on, a press (zooming off) has the same effect.
        view.setZoomingEnabled(!magnify);
        view.setMouseOverItemIndex(3);
        view.updateItemSizes();
        for (int p = 0; p < 8; ++p)
            QCOMPARE(view.relativeSizeOfItemInSection(0, p), 1.0);
    }
}

void tst_RingLayout::gapLeavesTheSlotEmpty()
{
    TestRing ring(TestRing::letters(8));
    RingView view;
    view.resize(400, 400);
    view.setAnimationDuration(0);
    ring.attach(view);
    view.reloadData();
    // The frames are copied as values now, because the cells are about to move.
    QList<QRectF> eightRing;
    for (int p = 0; p < 8; ++p)
        eightRing.append(view.itemForSection(0, p)->frame());

    // Lift the last cell with a press, then open the gap at position 2.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QPointF last = view.toWidgetPoint(eightRing[7].center());
    QTest::mousePress(&view, Qt::LeftButton, {}, last.toPoint());
    // The press alone lifts the cell; no move is needed. Taking the last one leaves positions 0 to
    // 6 with their old numbers.
    QCOMPARE(view.numberOfItemsInSection(0), 7);
    view.setDraggedItemSection(0);
    view.setDraggedItemPosition(2);
    view.layoutSubviewsAnimated(false);
    // Seven cells and the gap make eight slots, so sizes match the full ring. Positions 0 and 1
    // keep their slots and those from 2 on move up by one, leaving slot 2 free.
    const int slotOf[] = { 0, 1, 3, 4, 5, 6, 7 };
    for (int p = 0; p < 7; ++p)
        compareFrame(view.itemForSection(0, p)->frame(), eightRing[slotOf[p]]);

    // A reload while the cell is lifted drops it and closes the gap.
    QPointer<RingItem> lifted = view.draggedItem();
    view.reloadData();
    QCOMPARE(view.draggedItem(), nullptr);
    QCOMPARE(view.draggedItemSection(), kNotFound);
    QCOMPARE(view.draggedItemPosition(), kNotFound);
    QCOMPARE(view.numberOfItemsInSection(0), 8);
    compareFrame(view.itemForSection(0, 2)->frame(), eightRing[2]);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, last.toPoint());
    // The reload also ended the press, so letting the button go must not be reported as a click on
    // a cell that was replaced.
    QCOMPARE(ring.takeCalls().filter("click").size(), 0);
    // Cells are freed by deferred deletion, and no event loop runs here, so the pending deletions
    // are carried out by hand before the guarded pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(lifted.isNull());
}

void tst_RingLayout::reloadKeepsHoverInsideTheNewCount()
{
    TestRing ring(TestRing::letters(8));
    RingView view;
    view.resize(400, 400);
    view.setMagnifyItemsOnMouseOver(true);
    ring.attach(view);
    view.reloadData();
    view.setMouseOverItemIndex(5);
    view.setLastMouseOverItemIndex(5);
    view.reloadData();
    QCOMPARE(view.mouseOverItemIndex(), 5);
    // No size update is called in this test: the magnified size comes from the reload itself.
    QVERIFY(near(view.relativeSizeOfItemInSection(0, 5), pi + 1, 1e-9));
}

void tst_RingLayout::reloadForgetsHoverBeyondTheNewCount()
{
    TestRing ring(TestRing::letters(8));
    RingView view;
    view.resize(400, 400);
    view.setMagnifyItemsOnMouseOver(true);
    ring.attach(view);
    view.reloadData();
    view.setMouseOverItemIndex(5);
    view.setLastMouseOverItemIndex(5);
    // Five cells have indices 0 to 4, so the hovered 5 no longer exists.
    ring.sections = TestRing::letters(5);
    view.reloadData(false);
    QCOMPARE(view.mouseOverItemIndex(), kNotFound);
    QCOMPARE(view.lastMouseOverItemIndex(), -1);
    // Dropping the hover also drops its magnification: back to no turn and equal sizes.
    QCOMPARE(view.startArc(), 0.0);
    QCOMPARE(view.relativeSizeOfItemInSection(0, 4), 1.0);
}

void tst_RingLayout::reloadFreesCellsAndPopovers()
{
    TestRing ring(TestRing::letters(3));
    RingView view;
    view.resize(400, 400);
    ring.attach(view);
    view.reloadData();
    QPointer<RingItem> cell = view.itemForSection(0, 1);
    QPointer<RingTitlePopover> popover = cell->titlePopover();
    QVERIFY(popover);
    ring.sections = {};
    view.reloadData();
    QCOMPARE(view.numberOfSections(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(cell.isNull());
    // The popover goes with its cell; the test releases neither.
    QVERIFY(popover.isNull());
    QVERIFY(view.findChildren<RingItem*>().isEmpty());
}

void tst_RingLayout::aHugeSourceMakesOnlyTheCellsARingCanShow()
{
    QStringList titles;
    for (int i = 0; i < 40000; ++i)
        titles.append(QString::number(i));
    // The second section adds one item, giving 40001. The limit is counted over the whole ring, so
    // the first section uses up all 256 places and the second gets none.
    TestRing ring({ titles, { QStringLiteral("running") } });
    RingView view;
    view.resize(400, 400);
    ring.attach(view);
    QTest::ignoreMessage(QtWarningMsg, "the ring shows 256 of 40001 items; the rest are left out");
    view.reloadData();
    QCOMPARE(view.totalNumberOfItems(), RingView::kMaxCells);
    QCOMPARE(view.numberOfItemsInSection(0), RingView::kMaxCells);
    QCOMPARE(view.itemForSection(0, 255)->title(), QStringLiteral("255"));
    QCOMPARE(view.findChildren<RingItem*>().size(), 256);
    // Logged once, not on every showing.
    QTest::failOnWarning(QRegularExpression("left out"));
    view.reloadData();
    // The cut affects the cells made, not the source's own list.
    QCOMPARE(ring.sections.at(0).size(), 40000);
}

void tst_RingLayout::emptyAndDegenerateRings()
{
    RingView view;
    view.resize(400, 400);
    // Before the first reload there is no section at all.
    QCOMPARE(view.numberOfSections(), 0);
    QCOMPARE(view.numberOfItemsInSection(0), 0);
    QCOMPARE(view.itemForSection(0, 0), nullptr);

    // No data source, then sources of zero sections, of empty sections and of one cell.
    view.reloadData();
    QCOMPARE(view.totalNumberOfItems(), 0);
    TestRing ring;
    ring.attach(view);
    for (const QList<QStringList>& sections :
        { QList<QStringList> {}, QList<QStringList> { {}, {} }, QList<QStringList> { { "A" } } }) {
        ring.sections = sections;
        // Set before the reload and again after it, so that both the reload and the size update
        // meet a hovered index for which there may be no cell.
        view.setMouseOverItemIndex(0);
        view.reloadData();
        view.setMouseOverItemIndex(0);
        view.updateItemSizes();
        // With no cells there is no size to divide by, and an unguarded share would show up here
        // as NaN or infinity.
        QVERIFY(std::isfinite(view.startArc()));
        QCOMPARE(view.itemForSection(0, 1), nullptr);
        QCOMPARE(view.itemForSection(-1, 0), nullptr);
        QCOMPARE(view.itemForSection(kNotFound, kNotFound), nullptr);
    }
    // A single cell has the whole circle: centred at the bottom, capped at a quarter width.
    compareFrame(view.itemForSection(0, 0)->frame(), { 150, 28, 100, 100 });
    QCOMPARE(view.findChildren<RingItem*>().size(), 1);

    ring.sections = {};
    view.reloadData();
    QCOMPARE(view.startArc(), 0.0);
    QCOMPARE(view.highlightedItemSection(), kNotFound);
    QCOMPARE(view.highlightedItemPosition(), kNotFound);
}

void tst_RingLayout::missingRelativeSizeGivesAnEmptyFrame()
{
    TestRing ring(TestRing::letters(4));
    RingView view;
    view.resize(400, 400);
    ring.attach(view);
    view.reloadData();
    // There is no section 3, so the answer is 0 and not an error.
    QCOMPARE(view.relativeSizeOfItemInSection(3, 9), 0.0);
    // The arguments are the size, then the section, then the position.
    view.setRelativeSize(0.0, 0, 0);
    view.layoutSubviewsAnimated(false);
    QCOMPARE(view.itemForSection(0, 0)->frame().size(), QSizeF(0, 0));
    QVERIFY(view.itemForSection(0, 1)->frame().width() > 0);
    // Every size missing at once still lays out without a number going wrong.
    for (int p = 0; p < 4; ++p)
        view.setRelativeSize(0.0, 0, p);
    view.layoutSubviewsAnimated(false);
    QCOMPARE(view.itemForSection(0, 3)->frame().size(), QSizeF(0, 0));
}

void tst_RingLayout::centreArcIgnoresStartArc()
{
    TestRing ring({ { "A", "B" }, { "C", "D" } });
    RingView view;
    view.resize(400, 400);
    ring.attach(view);
    view.reloadData();
    view.setStartArc(1.0);
    // Sections share one circle, in order.
    QVERIFY(near(view.centerArcForItem(view.itemForSection(1, 0)), 5 * pi / 4, 1e-9));
    // A cell that belongs to no ring gets 0, the same answer as a null pointer.
    RingItem stranger;
    QCOMPARE(view.centerArcForItem(&stranger), 0.0);
    QCOMPARE(view.centerArcForItem(nullptr), 0.0);
}

void tst_RingLayout::animatedLayoutReachesItsTarget()
{
    TestRing ring(TestRing::letters(8));
    RingView view;
    view.resize(400, 400);
    ring.attach(view);
    view.reloadData();
    RingItem* cell = view.itemForSection(0, 0);
    const QRectF before = cell->frame();
    // A reload places cells at once, so both of these are resting frames.
    const QRectF slotOne = view.itemForSection(0, 1)->frame();
    // One arc of eight, so the first cell's target is exactly where the second one rests.
    view.setStartArc(pi / 4);
    view.layoutSubviews();
    // The frame moves over the default 0.25 s, not at once.
    QCOMPARE(cell->frame(), before);
    compareFrame(cell->targetFrame(), slotOne);
    // The event loop has to run for the animation to advance; 2 seconds leaves ample room for slow
    // machines.
    QTRY_VERIFY_WITH_TIMEOUT(cell->frame() == cell->targetFrame(), 2000);
}

QTEST_MAIN(tst_RingLayout)
#include "tst_ringlayout.moc"
