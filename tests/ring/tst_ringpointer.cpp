#include "FakePlatform.h"
#include "TestRing.h"
#include "ring/RingGeometry.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <numbers>

using std::numbers::pi;

namespace {

// Must match the size makeRing gives the view, since onRing works out its points from it.
constexpr QSizeF kViewSize { 400, 400 };

// A smaller radius keeps the angle, and so the slot, but lands in the free space inside the ring.
QPointF onRing(double angle, double radius = 122)
{
    return RingGeometry::pointAtAngle(angle, radius, kViewSize);
}

// Sends pointer events to the view at points given in its own y-up coordinates.
class Pointer
{
public:
    explicit Pointer(RingView& view)
        : m_view(view)
    { }

    // A move carries no button of its own; those still down travel in the held set, which is how a
    // drag differs from a hover.
    void move(QPointF point) { send(QEvent::MouseMove, point, Qt::NoButton); }
    void press(QPointF point, Qt::KeyboardModifiers modifiers = {})
    {
        // Remembered before sending, so that later moves count as dragging.
        m_held |= Qt::LeftButton;
        send(QEvent::MouseButtonPress, point, Qt::LeftButton, modifiers);
    }
    void release(QPointF point)
    {
        // Cleared before sending, because Qt leaves the released button out of a release event's
        // held buttons.
        m_held &= ~Qt::LeftButton;
        send(QEvent::MouseButtonRelease, point, Qt::LeftButton);
    }
    // A complete right click. The held set is left alone, as no drag follows from it.
    void rightPress(QPointF point)
    {
        send(QEvent::MouseButtonPress, point, Qt::RightButton);
        send(QEvent::MouseButtonRelease, point, Qt::RightButton);
    }

private:
    void send(QEvent::Type type, QPointF point, Qt::MouseButton button,
        Qt::KeyboardModifiers modifiers = {})
    {
        // Qt expects y down from the top left, so the y-up point is turned over before the event
        // is built.
        const QPointF local = m_view.toWidgetPoint(point);
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? m_held | button : m_held;
        QMouseEvent event(type, local, m_view.mapToGlobal(local), button, held, modifiers);
        // Delivered synchronously and straight to the view: the effects are there on return, and
        // the view need not be on screen.
        QApplication::sendEvent(&m_view, &event);
    }

    RingView& m_view;
    Qt::MouseButtons m_held;
};

// Lists the first section in layout order; a lifted cell is not in it.
QStringList titlesOf(const RingView& view)
{
    QStringList titles;
    for (qint64 p = 0; p < view.numberOfItemsInSection(0); ++p)
        titles.append(view.itemForSection(0, p)->title());
    return titles;
}

// Works on its own copy of the list. Mostly used to leave out the "title?" questions that pointer
// moves bring about, so that the real reports stand alone.
QStringList without(QStringList calls, const QString& prefix)
{
    calls.removeIf([&](const QString& call) { return call.startsWith(prefix); });
    return calls;
}

// With B of five cells lifted, the four others share the circle from a start arc of −π/20
// (the first cell is turned onto the centre of slot 0 of five).
constexpr double kLiftedStartArc = -pi / 20;
// The leading edge of a remaining cell's arc; adding up to π/2 moves across that cell. E is at
// position 3 once B is gone, so its arc starts at −π/20 + 3π/2 = 29π/20, about 4.56.
double liftedArcStart(int position)
{
    return kLiftedStartArc + position * pi / 2;
}

} // namespace

// Pointer sequences over a real view: hover, press, drag, release, right press, keyboard.
class tst_RingPointer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void clickAfterFifteenPoints();
    void moveIntoTheGapBeforeE();
    void dropQuestionsUsePositionsBeforeTheLift_data();
    void dropQuestionsUsePositionsBeforeTheLift();
    void zonesOfAcceptingAndRefusingCells_data();
    void zonesOfAcceptingAndRefusingCells();
    void releaseOnTargetDropsOntoTheSlotCell();
    void groupingGoesByTheDrawnCell();
    void pressBetweenCellsLiftsNothing();
    void loneCellGoesBackHome();
    void reloadFromTheClickReport();
    void rightPresses_data();
    void rightPresses();
    void centreDeadZone();
    void oneMagnificationPerSlotChange();
    void leavingTheView();
    void titlesOnHover();
    void titleAfterAJumpNamesTheCellUnderThePointer();
    void keyboardHighlight();
    void readableByAssistiveTechnology();
    void disabledViewIsNeverHit();

private:
    FakePlatform m_platform;
    // Members are destroyed in reverse order, so the driver goes first, then the view it refers
    // to, then the ring the view is attached to.
    std::unique_ptr<TestRing> m_ring;
    std::unique_ptr<RingView> m_view;
    std::unique_ptr<Pointer> m_pointer;

    void makeRing(int cells, bool show = false);
};

// Qt Test runs this before each test function. It parks the real cursor far from the view, since
// the view looks at the cursor's position when it gets a leave event.
void tst_RingPointer::init()
{
    QCursor::setPos(2000, 2000);
}

void tst_RingPointer::readableByAssistiveTechnology()
{
    makeRing(3, true);
    // This marks the cell as running, which is read out as its description. It does not move the
    // focus, as the loop checks; highlighting through the view does.
    m_view->itemForSection(0, 1)->setHighlighted(true);
    QAccessibleInterface* ring = QAccessible::queryAccessibleInterface(m_view.get());
    QVERIFY(ring);
    QCOMPARE(ring->role(), QAccessible::List);
    QCOMPARE(ring->text(QAccessible::Name), QStringLiteral("Ring"));
    QCOMPARE(ring->childCount(), 3);
    QStringList names;
    QStringList descriptions;
    for (int i = 0; i < ring->childCount(); ++i) {
        QAccessibleInterface* cell = ring->child(i);
        QCOMPARE(cell->role(), QAccessible::ListItem);
        QCOMPARE(ring->indexOfChild(cell), i);
        QVERIFY(!cell->state().focused);
        names << cell->text(QAccessible::Name);
        descriptions << cell->text(QAccessible::Description);
    }
    QCOMPARE(names, (QStringList { "A", "B", "C" }));
    QCOMPARE(descriptions, (QStringList { "", "running", "" }));

    // The cell highlighted from the keyboard is the focused child, and just one child has that
    // state at a time.
    m_view->highlightItemInSection(0, 2);
    QVERIFY(ring->child(2)->state().focused);
    QVERIFY(!ring->child(0)->state().focused);
    QCOMPARE(ring->focusChild(), ring->child(2));
}

void tst_RingPointer::makeRing(int cells, bool show)
{
    // Torn down in this order before the ring is replaced: the driver holds a reference to the
    // view, and the view uses the ring as its data source.
    m_pointer.reset();
    m_view.reset();
    m_ring = std::make_unique<TestRing>(TestRing::letters(cells));
    m_view = std::make_unique<RingView>();
    m_view->resize(400, 400);
    // With no animation, a cell's frame is its final one as soon as a call returns.
    m_view->setAnimationDuration(0);
    m_ring->attach(*m_view);
    m_view->reloadData();
    m_pointer = std::make_unique<Pointer>(*m_view);
    if (show) {
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
}

void tst_RingPointer::clickAfterFifteenPoints()
{
    makeRing(5);
    const QPointF b = m_view->itemForSection(0, 1)->frame().center();
    m_pointer->press(b);
    // The press by itself takes B out of the layout, leaving four cells, before it is known
    // whether a click or a drag follows.
    QCOMPARE(m_view->numberOfItemsInSection(0), 4);
    m_pointer->move(b + QPointF(15, 0));
    m_pointer->release(b + QPointF(15, 0));
    // A movement of 15 points still counts as a click, reported with the position B had before it
    // was lifted.
    QCOMPARE(without(m_ring->takeCalls(), "title?"), QStringList { "click 0 1" });
    QCOMPARE(titlesOf(*m_view), (QStringList { "A", "B", "C", "D", "E" }));
    // The press switched magnification off, and the release has to allow it again.
    QVERIFY(m_view->zoomingEnabled());
}

void tst_RingPointer::moveIntoTheGapBeforeE()
{
    makeRing(5);
    m_pointer->press(m_view->itemForSection(0, 1)->frame().center());
    // 0.3 is about a fifth of E's arc of π/2, so it lies in the part that opens a gap in front of
    // E whether or not E accepts drops.
    const QPointF inFrontOfE = onRing(liftedArcStart(3) + 0.3);
    m_pointer->move(inFrontOfE);
    // Opening a gap does not turn the ring, so the arcs worked out for the lifted state still
    // hold.
    QCOMPARE(m_view->startArc(), kLiftedStartArc);
    QCOMPARE(m_view->draggedItemSection(), 0);
    QCOMPARE(m_view->draggedItemPosition(), 3);
    // The lifted cell follows the circle, not the pointer.
    const QPointF centre = m_view->draggedItem()->frame().center();
    // However the pointer moves, the lifted cell's centre stays 122 points from the middle.
    QVERIFY(std::abs(QLineF(centre, RingGeometry::centre(kViewSize)).length() - 122) < 1e-6);
    // Discards the questions asked while dragging, so the list below holds what the release
    // caused.
    m_ring->takeCalls();
    m_pointer->release(inFrontOfE);
    // From section 0, position 1 to section 0, position 3. The target is counted with B taken out,
    // so it is also B's index in the new order A, C, D, B, E.
    QCOMPARE(without(m_ring->takeCalls(), "title?"), QStringList { "move 0 1 0 3" });
    QCOMPARE(titlesOf(*m_view), (QStringList { "A", "C", "D", "B", "E" }));
    QCOMPARE(m_view->draggedItemSection(), kNotFound);
    QCOMPARE(m_view->draggedItemPosition(), kNotFound);
}

void tst_RingPointer::dropQuestionsUsePositionsBeforeTheLift_data()
{
    QTest::addColumn<int>("over");
    QTest::addColumn<QString>("lastQuestion");
    // The numbers are source section and position, then target section and position. Cells behind
    // the lifted B count one higher than they now stand: D is at 2 but is asked about as 3. A
    // stands before B and keeps 0.
    QTest::newRow("over A") << 0 << "can-drop 0 1 0 0";
    QTest::newRow("over D") << 2 << "can-drop 0 1 0 3";
    QTest::newRow("over E") << 3 << "can-drop 0 1 0 4";
}

void tst_RingPointer::dropQuestionsUsePositionsBeforeTheLift()
{
    QFETCH(int, over);
    QFETCH(QString, lastQuestion);
    makeRing(5);
    m_pointer->press(m_view->itemForSection(0, 1)->frame().center());
    m_ring->takeCalls();
    m_pointer->move(onRing(liftedArcStart(over) + pi / 8));
    const QStringList questions = m_ring->takeCalls().filter("can-drop");
    // Every cell passed over is asked, in layout order, up to the one under the pointer.
    QCOMPARE(questions.size(), over + 1);
    QCOMPARE(questions.last(), lastQuestion);
    m_pointer->release(onRing(liftedArcStart(over) + pi / 8));
}

void tst_RingPointer::zonesOfAcceptingAndRefusingCells_data()
{
    QTest::addColumn<bool>("accepting");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<qint64>("gapPosition");
    QTest::addColumn<bool>("targetSelected");
    // A cell that takes the lifted one is the target all over, so nothing slides away.
    QTest::newRow("accepting, first quarter") << true << 0.1 << kNotFound << true;
    QTest::newRow("accepting, middle") << true << 0.5 << kNotFound << true;
    QTest::newRow("accepting, last quarter") << true << 0.9 << kNotFound << true;
    QTest::newRow("refusing, first half") << false << 0.4 << qint64(3) << false;
    QTest::newRow("refusing, second half") << false << 0.6 << qint64(4) << false;
}

void tst_RingPointer::zonesOfAcceptingAndRefusingCells()
{
    QFETCH(bool, accepting);
    QFETCH(double, fraction);
    QFETCH(qint64, gapPosition);
    QFETCH(bool, targetSelected);
    makeRing(5);
    m_ring->acceptsItems = accepting;
    m_pointer->press(m_view->itemForSection(0, 1)->frame().center());
    // The fraction is taken of E's arc of π/2, so 0.5 is its centre and 0.1 about 0.16 past its
    // leading edge.
    m_pointer->move(onRing(liftedArcStart(3) + fraction * pi / 2));
    QCOMPARE(m_view->draggedItemPosition(), gapPosition);
    // Section and position are set and cleared together; a gap position without a section would be
    // a broken state.
    QCOMPARE(m_view->draggedItemSection(), gapPosition == kNotFound ? kNotFound : 0);
    RingItem* e = m_view->itemForSection(0, 3);
    QCOMPARE(e->title(), QStringLiteral("E"));
    QCOMPARE(e->selected(), targetSelected);
    QCOMPARE(e->selectionOpacity(), targetSelected ? 1.0 : 0.0);
}

void tst_RingPointer::releaseOnTargetDropsOntoTheSlotCell()
{
    makeRing(5);
    m_ring->acceptsItems = true;
    m_pointer->press(m_view->itemForSection(0, 1)->frame().center());
    // Half an arc past the leading edge, in the middle of the zone that selects E.
    const QPointF middleOfE = onRing(liftedArcStart(3) + pi / 4);
    m_pointer->move(middleOfE);
    QVERIFY(m_view->itemForSection(0, 3)->selected());
    const QRectF eFrame = m_view->itemForSection(0, 3)->frame();
    m_ring->takeCalls();
    m_pointer->release(middleOfE);
    // Unlike a move report, a drop names its target as it was before the lift: E is 4 here
    // although it now stands at position 3.
    QCOMPARE(m_ring->takeCalls(), QStringList { "drop 0 1 0 4" });
    // The owner decides what becomes of the lifted cell; the view lays nothing out.
    QCOMPARE(m_view->numberOfItemsInSection(0), 4);
    // The selection showed the target during the drag and has to go with the release.
    QVERIFY(!m_view->itemForSection(0, 3)->selected());
    QCOMPARE(m_view->itemForSection(0, 3)->frame(), eFrame);
}

void tst_RingPointer::groupingGoesByTheDrawnCell()
{
    // A is lifted and carried round towards E, the one cell that takes it: wherever the
    // pointer is over E as drawn, gap or not, E is the target and stays under the pointer,
    // and a release there drops A onto it.
    makeRing(6);
    m_ring->acceptingPosition = 4;
    m_pointer->press(m_view->itemForSection(0, 0)->frame().center());
    const double from = RingGeometry::slotCentre(0, 6);
    QPointF lastOverE;
    RingItem* e = m_view->itemForSection(0, 3);
    QCOMPARE(e->title(), QStringLiteral("E"));
    for (int step = 1; step <= 200; ++step) {
        const QPointF point = onRing(from + step * 1.8 * pi / 200);
        const bool overDrawnE = e->frame().contains(point);
        m_pointer->move(point);
        if (overDrawnE) {
            QVERIFY2(e->selected(), qPrintable(QStringLiteral("step %1").arg(step)));
            QVERIFY2(e->frame().contains(point), qPrintable(QStringLiteral("step %1").arg(step)));
            QCOMPARE(m_view->dropTarget(), e);
            lastOverE = point;
        } else if (!lastOverE.isNull()) {
            break;
        }
    }
    QVERIFY(!lastOverE.isNull());
    // Back onto E's trailing edge, as drawn.
    m_pointer->move(lastOverE);
    QVERIFY(m_view->itemForSection(0, 3)->frame().contains(lastOverE));
    m_ring->takeCalls();
    m_pointer->release(lastOverE);
    QCOMPARE(without(m_ring->takeCalls(), "title?").filter("drop"), QStringList { "drop 0 0 0 4" });
}

void tst_RingPointer::pressBetweenCellsLiftsNothing()
{
    makeRing(5);
    const QPointF b = m_view->itemForSection(0, 1)->frame().center();
    // A finished click comes first, so that the press that follows would show it if the view still
    // remembered B.
    m_pointer->press(b);
    m_pointer->release(b);
    QCOMPARE(without(m_ring->takeCalls(), "title?"), QStringList { "click 0 1" });

    // At radius 60 this is (217.7, 257.3), about 4 points left of A's frame, which starts at x =
    // 221.7.
    const QPointF between = onRing(0.3, 60);
    m_pointer->press(between);
    QCOMPARE(m_view->draggedItem(), nullptr);
    // The move ends inside A's frame, yet nothing is lifted: that happens on a press alone.
    m_pointer->move(between + QPointF(30, 0));
    m_pointer->release(between + QPointF(30, 0));
    QCOMPARE(without(m_ring->takeCalls(), "title?"), QStringList {});
    QCOMPARE(m_view->numberOfItemsInSection(0), 5);
}

void tst_RingPointer::loneCellGoesBackHome()
{
    makeRing(1);
    const QPointF cell = m_view->itemForSection(0, 0)->frame().center();
    m_pointer->press(cell);
    // With the only cell lifted there is no other cell to open a gap beside, so the release has
    // nothing to report and puts the cell back.
    m_pointer->move(onRing(0.5));
    m_pointer->release(onRing(0.5));
    QCOMPARE(without(m_ring->takeCalls(), "title?"), QStringList {});
    QCOMPARE(m_view->numberOfItemsInSection(0), 1);
    QCOMPARE(m_view->itemForSection(0, 0)->frame().center(), cell);
}

void tst_RingPointer::reloadFromTheClickReport()
{
    makeRing(5);
    // The handler runs while the view is still inside its release handling and replaces the very
    // cells that handling works with.
    m_ring->onClick = [this] {
        m_ring->sections = TestRing::letters(2);
        m_view->reloadData();
    };
    const QPointF b = m_view->itemForSection(0, 1)->frame().center();
    m_pointer->press(b);
    m_pointer->release(b);
    QCOMPARE(m_view->numberOfItemsInSection(0), 2);
    QCOMPARE(m_view->draggedItem(), nullptr);
    // Runs the pending deletions, so the count below would show a lifted cell that the reload
    // forgot.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_view->findChildren<RingItem*>().size(), 2);
}

void tst_RingPointer::rightPresses_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("meta");
    QTest::addColumn<QString>("report");
    // The centre of position 3 of eight: 3.5 × π/4 = 7π/8.
    QTest::newRow("on cell 3") << onRing(7 * pi / 8) << false << "right 0 3";
    QTest::newRow("Meta-click on cell 3") << onRing(7 * pi / 8) << true << "right 0 3";
    // At radius 60 the point is (223, 255.4), below the first cell's frame, which begins at y =
    // 278.7, but still within its slot.
    QTest::newRow("free space of slot 0") << onRing(pi / 8, 60) << false << "right-outside 0 0";
    // Slot 5 runs from 5π/4 to 6π/4, about 3.93 to 4.71, so 4.5 falls into it.
    QTest::newRow("free space of slot 5") << onRing(4.5, 40) << false << "right-outside 0 5";
}

void tst_RingPointer::rightPresses()
{
    QFETCH(QPointF, point);
    QFETCH(bool, meta);
    QFETCH(QString, report);
    makeRing(8);
    if (meta)
        m_pointer->press(point, Qt::MetaModifier);
    else
        m_pointer->rightPress(point);
    // The whole list is compared, so a press that also asked for a title would fail. The report
    // comes with the press in the Meta case, before any release.
    QCOMPARE(m_ring->takeCalls(), QStringList { report });
    // Nothing is lifted and magnification stays allowed.
    QCOMPARE(m_view->draggedItem(), nullptr);
    QCOMPARE(m_view->numberOfItemsInSection(0), 8);
    QVERIFY(m_view->zoomingEnabled());
    // The right press has already sent its own release; the Meta press is a left one and is let go
    // here, which must report nothing.
    if (meta)
        m_pointer->release(point);
    QCOMPARE(without(m_ring->takeCalls(), "title?"), QStringList {});
}

void tst_RingPointer::centreDeadZone()
{
    makeRing(8);
    m_view->setMagnifyItemsOnMouseOver(true);
    m_pointer->move(onRing(RingGeometry::slotCentre(2, 8)));
    QCOMPARE(m_view->mouseOverItemIndex(), 2);
    // The hovered cell has the size 1 + π, about 4.14.
    QVERIFY(m_view->relativeSizeOfItemInSection(0, 2) > 4);
    QVERIFY(m_view->startArc() != 0);

    m_pointer->move(QPointF(206, 205)); // 7.8 points from the centre
    for (int p = 0; p < 8; ++p)
        QCOMPARE(m_view->relativeSizeOfItemInSection(0, p), 1.0);
    QCOMPARE(m_view->startArc(), 0.0);
    // The index used to spot a slot change is cleared, so coming back to slot 2 magnifies it
    // again.
    QCOMPARE(m_view->lastMouseOverItemIndex(), -1);
    // The keyboard still starts from the slot last hovered.
    QCOMPARE(m_view->mouseOverItemIndex(), 2);
    QCOMPARE(m_view->highlightedItemPosition(), 2);

    // The point lies at π/2, the angle where slot 2 begins, so it counts as slot 2 and not slot 1.
    m_pointer->move(QPointF(210, 200)); // exactly 10 points: outside the dead zone
    QCOMPARE(m_view->lastMouseOverItemIndex(), 2);
}

void tst_RingPointer::oneMagnificationPerSlotChange()
{
    makeRing(8);
    m_view->setMagnifyItemsOnMouseOver(true);
    m_pointer->move(onRing(RingGeometry::slotCentre(2, 8)));
    // A marker the magnification would overwrite.
    m_view->setRelativeSize(9.0, 0, 5);
    // Half a slot is π/8, about 0.39, so 0.2 past the centre is still slot 2 and the marker must
    // survive.
    m_pointer->move(onRing(RingGeometry::slotCentre(2, 8) + 0.2));
    QCOMPARE(m_view->relativeSizeOfItemInSection(0, 5), 9.0);
    m_pointer->move(onRing(RingGeometry::slotCentre(3, 8)));
    QCOMPARE(m_view->mouseOverItemIndex(), 3);
    // With slot 3 hovered, the cell two slots away gets 1 + π − π/2, about 2.57, in place of the
    // marker.
    QVERIFY(m_view->relativeSizeOfItemInSection(0, 5) < 9.0);
}

void tst_RingPointer::leavingTheView()
{
    makeRing(8, true);
    m_view->setMagnifyItemsOnMouseOver(true);
    m_pointer->move(onRing(RingGeometry::slotCentre(1, 8)));
    QVERIFY(m_view->itemForSection(0, 1)->titleVisible());
    QVERIFY(m_view->startArc() != 0);

    // A leave while the pointer is still inside (over a control on top) changes nothing.
    QCursor::setPos(m_view->mapToGlobal(QPoint(200, 100)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_view.get(), &leave);
    QVERIFY(m_view->startArc() != 0);

    // 200 points beyond both edges of the view.
    QCursor::setPos(m_view->mapToGlobal(QPoint(600, 600)));
    QApplication::sendEvent(m_view.get(), &leave);
    QCOMPARE(m_view->startArc(), 0.0);
    QCOMPARE(m_view->lastMouseOverItemIndex(), -1);
    // The hovered index outlives the leave, as in the middle of the ring, and stays a starting
    // point for the keyboard.
    QCOMPARE(m_view->mouseOverItemIndex(), 1);
    QVERIFY(!m_view->itemForSection(0, 1)->titleVisible());
    for (int p = 0; p < 8; ++p)
        QCOMPARE(m_view->relativeSizeOfItemInSection(0, p), 1.0);
}

void tst_RingPointer::titlesOnHover()
{
    makeRing(8, true);
    const QPointF cell2 = m_view->itemForSection(0, 2)->frame().center();
    m_pointer->move(cell2);
    // The ring is asked before a title opens, with the section and position of the cell under the
    // pointer.
    QCOMPARE(m_ring->takeCalls(), QStringList { "title? 0 2" });
    QVERIFY(m_view->itemForSection(0, 2)->titleVisible());

    m_ring->showTitles = false;
    // Moving within the same cell asks again, so a changed answer closes the title without the
    // pointer leaving the cell.
    m_pointer->move(cell2 + QPointF(1, 1));
    QVERIFY(!m_view->itemForSection(0, 2)->titleVisible());
    m_ring->showTitles = true;
    m_pointer->move(cell2);
    // Free space inside the ring: no cell is under the pointer, so the open title closes.
    m_pointer->move(onRing(1.0, 40));
    QVERIFY(!m_view->itemForSection(0, 2)->titleVisible());

    m_view->setAlwaysShowTitles(true);
    m_ring->takeCalls();
    m_pointer->move(onRing(2.0, 40));
    // With titles permanently on there is nothing to decide, so the ring is not asked.
    QCOMPARE(m_ring->takeCalls(), QStringList {});
    for (int p = 0; p < 8; ++p)
        QVERIFY(m_view->itemForSection(0, p)->titleVisible());
    // Closing works even while titles are set to be permanently shown.
    m_view->closeAllTitles();
    QVERIFY(!m_view->itemForSection(0, 5)->titleVisible());
}

void tst_RingPointer::titleAfterAJumpNamesTheCellUnderThePointer()
{
    // Magnified, a jump to another slot turns the ring under the pointer: the title and the
    // click both go to the cell that stands there afterwards.
    makeRing(8, true);
    m_view->setMagnifyItemsOnMouseOver(true);
    const QPointF start = onRing(RingGeometry::slotCentre(1, 8));
    for (int step = 0; step < 90; ++step) {
        const QPointF to = onRing(step * 2 * pi / 90);
        m_pointer->move(start);
        m_pointer->move(to);
        QStringList titled;
        QStringList under;
        for (qint64 p = 0; p < 8; ++p) {
            const RingItem* cell = m_view->itemForSection(0, p);
            if (cell->titleVisible())
                titled << cell->title();
            if (cell->frame().contains(to))
                under << cell->title();
        }
        QCOMPARE(titled, under);
        m_ring->takeCalls();
        m_pointer->press(to);
        m_pointer->release(to);
        const QStringList clicks = without(m_ring->takeCalls(), QStringLiteral("title?"));
        QCOMPARE(clicks.size(), under.size());
        if (!under.isEmpty())
            QCOMPARE(
                m_view->itemForSection(0, clicks.first().section(' ', 2).toLongLong())->title(),
                under.first());
    }
}

void tst_RingPointer::keyboardHighlight()
{
    makeRing(8, true);
    m_view->setMagnifyItemsOnMouseOver(true);

    // A position outside the section falls back to the first cell, which is magnified like a
    // hovered one.
    m_view->highlightItemInSection(0, 99);
    QCOMPARE(m_view->mouseOverItemIndex(), 0);
    QCOMPARE(m_view->relativeSizeOfItemInSection(0, 0), pi + 1);
    // Gives a queued title step the chance to run, so the check below is not merely too early.
    QCoreApplication::processEvents();
    for (int p = 0; p < 8; ++p)
        QVERIFY(!m_view->itemForSection(0, p)->titleVisible());

    m_view->highlightItemInSection(0, 2);
    QCOMPARE(m_view->mouseOverItemIndex(), 2);
    QCOMPARE(m_view->highlightedItemSection(), 0);
    QCOMPARE(m_view->highlightedItemPosition(), 2);
    // The title opens on the next turn of the event loop.
    QVERIFY(!m_view->itemForSection(0, 2)->titleVisible());
    QTRY_VERIFY(m_view->itemForSection(0, 2)->titleVisible());

    // A cell that shows its title inside is selected instead.
    m_view->itemForSection(0, 3)->setAlwaysShowTitle(true);
    m_view->highlightItemInSection(0, 3);
    // The previous title closes at once, while the selection of the new cell waits for the next
    // turn of the event loop.
    QVERIFY(!m_view->itemForSection(0, 2)->titleVisible());
    QTRY_VERIFY(m_view->itemForSection(0, 3)->selected());
    QVERIFY(!m_view->itemForSection(0, 3)->titleVisible());

    // Below the range falls back to the first cell just as above it does.
    m_view->highlightItemInSection(0, -1);
    QCOMPARE(m_view->mouseOverItemIndex(), 0);
    // A section that does not exist leaves the first cell highlighted.
    m_view->highlightItemInSection(4, 0);
    QCOMPARE(m_view->mouseOverItemIndex(), 0);
    // The queued step is dropped when a reload frees the cell first.
    m_view->highlightItemInSection(0, 4);
    m_view->reloadData();
    // The order matters: the old cells are really freed first, and only then does the queued step
    // get its turn. Nothing is compared; the test passes if the step touches no freed cell.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void tst_RingPointer::disabledViewIsNeverHit()
{
    makeRing(8);
    m_view->setMagnifyItemsOnMouseOver(true);
    QCOMPARE(m_view->hitTest(QPointF(200, 100)), m_view.get());
    QCOMPARE(m_view->hitTest(QPointF(500, 100)), nullptr);
    QVERIFY(m_view->hasTrackingArea());

    m_view->setAcceptsPointer(false);
    QCOMPARE(m_view->hitTest(QPointF(200, 100)), nullptr);
    QVERIFY(!m_view->hasTrackingArea());
    QVERIFY(m_view->testAttribute(Qt::WA_TransparentForMouseEvents));
    m_pointer->move(onRing(RingGeometry::slotCentre(4, 8)));
    QCOMPARE(m_view->mouseOverItemIndex(), kNotFound);

    m_view->setAcceptsPointer(true);
    QVERIFY(m_view->hasTrackingArea());
    QCOMPARE(m_view->hitTest(QPointF(200, 100)), m_view.get());
    m_pointer->move(onRing(RingGeometry::slotCentre(4, 8)));
    QCOMPARE(m_view->mouseOverItemIndex(), 4);
}

QTEST_MAIN(tst_RingPointer)
#include "tst_ringpointer.moc"
