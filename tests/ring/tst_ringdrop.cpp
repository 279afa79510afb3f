/*
 * Sends hand-made Qt drag events to a RingView that is never shown, and checks where it opens a
 * gap, which cell it highlights and what it tells its delegate. makeRing() builds a fresh view and
 * TestRing, and moveTo() and dropAt() then aim at the ring by angle, sending the drag's entry
 * first when it is still due. Outcomes are read from two sides: the view's dragged section and
 * position with the cells' selected state, and the log of the TestRing. The last test also checks
 * how drag data is read into a RingDraggingInfo.
 */
#include "TestRing.h"
#include "ring/RingGeometry.h"

#include <QApplication>
#include <QDir>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <numbers>

using std::numbers::pi;

namespace {

// About 1.257 radians, so (2 + f) * kArc lies at the fraction f across cell 2, counting cells from
// 0.
constexpr double kArc = 2 * pi / 5; // five cells, no hover

// One local folder that exists and one web address, so a drop shows both being sorted into
// filenames() and urls(). The space in the address shows that it comes back encoded, as %20.
std::unique_ptr<QMimeData> filesAndUrls()
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls({ QUrl::fromLocalFile(QDir::tempPath()), QUrl("https://example.org/a b") });
    return data;
}

} // namespace

// Drags from other applications, sent to the view as Qt's drag events.
class tst_RingDrop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a slot ending in _data first, then runs the test it is named after once for
    // each row.
    void zones_data();
    void zones();
    void leavingClosesTheGap();
    void dropIntoTheGapAfterTheLastCell();
    void dropOntoAnAcceptingCell();
    void dropOntoAnEmptyRing();
    void dropWithoutDelegateIsRefused();
    void sectionRefusingDropsFallsBackToTheFront();
    void refusedDropMakesNoLayout();
    void draggingInformation_data();
    void draggingInformation();

private:
    void makeRing(QList<QStringList> sections);
    QPoint widgetPointAt(double angle) const;
    Qt::DropAction moveTo(double angle, const QMimeData& data);
    bool dropAt(double angle, const QMimeData& data);
    void enter(const QMimeData& data);

    // True once the view has accepted an entry. makeRing() and dropAt() clear it; a leave event
    // sent by hand does not.
    bool m_entered = false;

    // Members are destroyed in reverse order, so the view goes before the ring it points to.
    std::unique_ptr<TestRing> m_ring;
    std::unique_ptr<RingView> m_view;
};

void tst_RingDrop::makeRing(QList<QStringList> sections)
{
    // The old view goes first, because it still points to the TestRing that the next line
    // replaces.
    m_view.reset();
    m_ring = std::make_unique<TestRing>(std::move(sections));
    m_view = std::make_unique<RingView>();
    m_entered = false;
    m_view->resize(400, 400);
    // Without animation, the frames can be compared right after an event.
    m_view->setAnimationDuration(0);
    m_ring->attach(*m_view);
    m_view->reloadData();
    // A failure here returns from this helper only; the calling test is marked as failed but runs
    // on.
    QVERIFY(m_view->acceptDrops());
}

// The size must match the resize in makeRing(). Rounding to whole pixels shifts the angle
// slightly, so tests aim inside a zone and not at its edge.
QPoint tst_RingDrop::widgetPointAt(double angle) const
{
    return m_view->toWidgetPoint(RingGeometry::pointAtAngle(angle, 122, { 400, 400 })).toPoint();
}

void tst_RingDrop::enter(const QMimeData& data)
{
    if (m_entered)
        return;
    // Qt hands moves and the drop only to a widget that took the drag's entry.
    QDragEnterEvent enter(
        widgetPointAt(0.1), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.get(), &enter);
    // A refused entry leaves this false, so the next move or drop tries to enter again.
    m_entered = enter.isAccepted();
}

Qt::DropAction tst_RingDrop::moveTo(double angle, const QMimeData& data)
{
    enter(data);
    QDragMoveEvent move(widgetPointAt(angle), Qt::CopyAction | Qt::LinkAction, &data,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.get(), &move);
    // A refused move is reported as IgnoreAction, so one comparison covers both acceptance and
    // action.
    return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
}

bool tst_RingDrop::dropAt(double angle, const QMimeData& data)
{
    enter(data);
    // A drop ends the drag, so whatever follows needs an entry of its own.
    m_entered = false;
    QDropEvent drop(QPointF(widgetPointAt(angle)), Qt::CopyAction | Qt::LinkAction, &data,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.get(), &drop);
    return drop.isAccepted();
}

// All rows aim at cell 2. If it accepts the drag, its middle means the cell itself, with a link
// action and no gap, while its outer quarters open a gap before it (2) or after it (3). If it
// refuses, there is no middle zone and the halves choose between the same two gaps.
void tst_RingDrop::zones_data()
{
    QTest::addColumn<bool>("accepting");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<qint64>("gapPosition");
    QTest::addColumn<int>("action");
    QTest::newRow("accepting, first quarter") << true << 0.15 << qint64(2) << int(Qt::CopyAction);
    QTest::newRow("accepting, middle") << true << 0.5 << kNotFound << int(Qt::LinkAction);
    QTest::newRow("accepting, last quarter") << true << 0.85 << qint64(3) << int(Qt::CopyAction);
    QTest::newRow("refusing, first half") << false << 0.4 << qint64(2) << int(Qt::CopyAction);
    QTest::newRow("refusing, second half") << false << 0.6 << qint64(3) << int(Qt::CopyAction);
}

void tst_RingDrop::zones()
{
    QFETCH(bool, accepting);
    QFETCH(double, fraction);
    QFETCH(qint64, gapPosition);
    QFETCH(int, action);
    makeRing(TestRing::letters(5));
    m_ring->acceptsDrags
        = [accepting](qint64, qint64 position) { return accepting && position == 2; };
    const auto data = filesAndUrls();
    // Sent directly to check the answer to the entry itself. m_entered stays false, so moveTo()
    // below sends another one.
    QDragEnterEvent enter(widgetPointAt(0.1), Qt::CopyAction | Qt::LinkAction, data.get(),
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.get(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);

    // For the fraction 0.15 this is 2.15 * 1.257, about 2.70 radians.
    QCOMPARE(int(moveTo((2 + fraction) * kArc, *data)), action);
    QCOMPARE(m_view->draggedItemPosition(), gapPosition);
    // Gap and highlight exclude each other: either the section and position name a gap, or both
    // are kNotFound and cell 2 is selected.
    QCOMPARE(m_view->draggedItemSection(), gapPosition == kNotFound ? kNotFound : 0);
    QCOMPARE(m_view->itemForSection(0, 2)->selected(), gapPosition == kNotFound);
    // The gap takes room of one cell, so the cells narrow from their cap of 100 points.
    if (gapPosition != kNotFound)
        QVERIFY(m_view->itemForSection(0, 0)->frame().width() < 95);
}

void tst_RingDrop::leavingClosesTheGap()
{
    makeRing(TestRing::letters(5));
    m_ring->acceptsDrags = [](qint64, qint64) { return true; };
    const auto data = filesAndUrls();
    moveTo(2.5 * kArc, *data);
    QVERIFY(m_view->itemForSection(0, 2)->selected());
    // A tenth of the way into cell 1, so although every cell accepts, this opens the gap in front
    // of it, and cell 2 must lose its highlight.
    moveTo(1.1 * kArc, *data);
    QCOMPARE(m_view->draggedItemPosition(), 1);
    QVERIFY(!m_view->itemForSection(0, 2)->selected());
    // Back to the middle of cell 2, so that the leave event finds a highlight to clear.
    moveTo(2.5 * kArc, *data);
    QDragLeaveEvent leave;
    QApplication::sendEvent(m_view.get(), &leave);
    QCOMPARE(m_view->draggedItemSection(), kNotFound);
    QCOMPARE(m_view->draggedItemPosition(), kNotFound);
    QVERIFY(!m_view->itemForSection(0, 2)->selected());
}

void tst_RingDrop::dropIntoTheGapAfterTheLastCell()
{
    makeRing(TestRing::letters(5));
    const auto data = filesAndUrls();
    // 4.8 arcs is in the second half of cell 4, the last one. No cell accepts drags here, so the
    // gap comes after it, at position 5, one past the last valid index.
    moveTo(4.8 * kArc, *data);
    QCOMPARE(m_view->draggedItemPosition(), 5);
    QVERIFY(dropAt(4.8 * kArc, *data));
    // The section is asked only at the drop; the move before it logs nothing.
    QCOMPARE(m_ring->takeCalls(), (QStringList { "supports 0", "receive 0 5" }));
    QCOMPARE(m_view->draggedItemPosition(), kNotFound);
    QCOMPARE(m_ring->lastInfo.filenames(), QStringList { QDir::tempPath() });
    QCOMPARE(m_ring->lastInfo.urls(), QStringList { "https://example.org/a%20b" });
}

void tst_RingDrop::dropOntoAnAcceptingCell()
{
    makeRing(TestRing::letters(5));
    m_ring->acceptsDrags = [](qint64, qint64 position) { return position == 3; };
    const auto data = filesAndUrls();
    moveTo(3.5 * kArc, *data);
    QVERIFY(dropAt(3.5 * kArc, *data));
    // A drop onto a cell goes to didDrop() without asking whether the section supports drops.
    QCOMPARE(m_ring->takeCalls(), QStringList { "drop-on 0 3" });
    QVERIFY(!m_view->itemForSection(0, 3)->selected());
}

// With no sections at all, the drop is still offered as section 0, position 0, and it is taken
// because TestRing lists section 0 in dropSections by default.
void tst_RingDrop::dropOntoAnEmptyRing()
{
    makeRing({});
    const auto data = filesAndUrls();
    QCOMPARE(moveTo(1.0, *data), Qt::CopyAction);
    QVERIFY(dropAt(1.0, *data));
    QCOMPARE(m_ring->takeCalls(), (QStringList { "supports 0", "receive 0 0" }));
}

void tst_RingDrop::dropWithoutDelegateIsRefused()
{
    makeRing(TestRing::letters(5));
    // The TestRing stays on as data source, so the cells are still there and only the delegate's
    // answers are gone.
    m_view->setDelegate(nullptr);
    const auto data = filesAndUrls();
    QVERIFY(!m_view->prepareForDragOperation(RingDraggingInfo()));
    QVERIFY(!dropAt(1.0, *data));
    QCOMPARE(m_ring->takeCalls(), QStringList {});
    // The steps themselves cope too: no delegate answers NO.
    QVERIFY(!m_view->performDragOperation(RingDraggingInfo({}, { "https://x.org" }, {})));
}

void tst_RingDrop::sectionRefusingDropsFallsBackToTheFront()
{
    makeRing({ { "A", "B" }, { "C", "D" } });
    m_ring->dropSections = { 0 };
    const auto data = filesAndUrls();
    // The second half of D, in section 1, which takes no drops.
    QVERIFY(dropAt(2 * pi - 0.2, *data));
    // The refusal of section 1 leads to a second question, for section 0, and the drop then lands
    // at its very front, not at the place pointed to.
    QCOMPARE(m_ring->takeCalls(), (QStringList { "supports 1", "supports 0", "receive 0 0" }));

    m_ring->dropSections = {};
    QVERIFY(!dropAt(2 * pi - 0.2, *data));
    // Only "receive" lines are checked, so this does not fix which sections are asked before the
    // drop is refused.
    QCOMPARE(m_ring->takeCalls().filter("receive"), QStringList {});
}

// A refused drop clears the dragged position but leaves the cells as narrow as the gap made them.
// The frame is therefore taken after the move has opened the gap at position 1, and must be
// unchanged after the drop.
void tst_RingDrop::refusedDropMakesNoLayout()
{
    makeRing(TestRing::letters(5));
    m_ring->dropResult = false;
    const auto data = filesAndUrls();
    moveTo(1.1 * kArc, *data);
    const QRectF narrowed = m_view->itemForSection(0, 0)->frame();
    QVERIFY(!dropAt(1.1 * kArc, *data));
    QCOMPARE(m_ring->takeCalls(), (QStringList { "supports 0", "receive 0 1" }));
    QCOMPARE(m_view->draggedItemPosition(), kNotFound);
    QCOMPARE(m_view->itemForSection(0, 0)->frame(), narrowed);
}

void tst_RingDrop::draggingInformation_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("filenames");
    QTest::addColumn<QStringList>("urls");
    // Paths of files that are there; the reading itself is DraggedUrls' own test.
    const QString folder = QDir::tempPath();
    // Three entries, each ended by CR LF: the existing folder becomes a filename, the missing file
    // is left out, and the web address goes to the URLs.
    QTest::newRow("uri list") << "text/uri-list"
                              << (QUrl::fromLocalFile(folder).toEncoded()
                                     + "\r\nfile:///no/such/file\r\nhttps://example.org/\r\n")
                              << QStringList { folder } << QStringList { "https://example.org/" };
    // The blanks and the line break around the address are trimmed.
    QTest::newRow("plain text URL") << "text/plain" << QByteArray("  https://example.org/x \n")
                                    << QStringList {} << QStringList { "https://example.org/x" };
    // As plain text, a file URL counts neither as a file nor as a URL.
    QTest::newRow("plain text file URL")
        << "text/plain" << QByteArray("file:///tmp") << QStringList {} << QStringList {};
    QTest::newRow("plain text, not a URL")
        << "text/plain" << QByteArray("hello world") << QStringList {} << QStringList {};
    // One line that is no URL discards the whole text, including the valid address before it.
    QTest::newRow("text with one non-URL line")
        << "text/plain" << QByteArray("https://a.org\nhello") << QStringList {} << QStringList {};
    QTest::newRow("image only") << "image/png" << QByteArray("\x89PNG") << QStringList {}
                                << QStringList {};
}

void tst_RingDrop::draggingInformation()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, filenames);
    QFETCH(QStringList, urls);
    QMimeData data;
    data.setData(format, payload);
    const RingDraggingInfo info = RingDraggingInfo::fromMimeData(&data, { 3, 4 });
    QCOMPARE(info.filenames(), filenames);
    QCOMPARE(info.urls(), urls);
    QCOMPARE(info.draggingLocation(), QPointF(3, 4));

    // A drag carrying neither files nor URLs never reaches the ring.
    makeRing(TestRing::letters(3));
    // In the 400 by 400 view this is 120 points straight above the centre, so the data decides,
    // not the place.
    QDragEnterEvent enter(QPoint(200, 80), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.get(), &enter);
    QCOMPARE(enter.isAccepted(), !info.isEmpty());
    QCOMPARE(RingDraggingInfo::isAcceptable(&data), !info.isEmpty());
    // Null data is answered with false.
    QCOMPARE(RingDraggingInfo::isAcceptable(nullptr), false);
}

// The view is a widget and needs the application object that this main() creates. The moc file is
// included because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(tst_RingDrop)
#include "tst_ringdrop.moc"
