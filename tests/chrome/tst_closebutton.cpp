/*
 * Drives the round close button, and in one test a plain mouse-sensitive view, inside a real
 * window. Before each test a fresh Recorder window of 200 by 200 gets a button of 30 by 30 whose
 * click callback counts and keeps the type of the event; afterwards the window is destroyed and
 * takes the button, its child, along. The tests send mouse, enter and leave events or use the
 * accessible press action, then read the button's colour and image, the click count, or the list
 * of events that reached the parent.
 */
#include "chrome/CloseButton.h"

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

namespace {

// Records what reaches it from a child that passes events on.
class Recorder : public QWidget
{
public:
    // Qt drops moves without a pressed button for a widget that does not track the mouse, so
    // without this a missing "move" entry would prove nothing.
    Recorder() { setMouseTracking(true); }
    QStringList events;

protected:
    void enterEvent(QEnterEvent*) override { events.append("enter"); }
    void leaveEvent(QEvent*) override { events.append("leave"); }
    void mouseMoveEvent(QMouseEvent*) override { events.append("move"); }
};

// 85 of 255 in every channel, the colour at rest; the one below is 170, shown while the button is
// pressed.
const QColor kDarkGrey = QColor::fromRgbF(1.0 / 3, 1.0 / 3, 1.0 / 3);
const QColor kLightGrey = QColor::fromRgbF(2.0 / 3, 2.0 / 3, 2.0 / 3);

} // namespace

// The mouse-sensitive view and the round close button.
class tst_CloseButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void clicks_data();
    void clicks();
    void drawsACircleAndACross();
    void colourChanges();
    void enterAndLeave();
    void pointerMovesAreNotPassedOn();
    void hitTestNeverAnswersTheImageView();
    void readableAsAButtonNamedClose();

private:
    std::unique_ptr<Recorder> m_window;
    CloseButton* m_button = nullptr;
    int m_clicks = 0;
    QEvent::Type m_clickEvent = QEvent::None;
};

void tst_CloseButton::init()
{
    m_window = std::make_unique<Recorder>();
    m_window->resize(200, 200);
    // The button covers 85 to 114 both ways, so its middle is at (100, 100) of the window and its
    // own (15, 15).
    m_button = new CloseButton(QRect(85, 85, 30, 30), m_window.get());
    m_clicks = 0;
    m_button->setMouseClickBlock([this](QEvent* event) {
        ++m_clicks;
        m_clickEvent = event->type();
    });
    m_window->show();
    // When this fails in init(), Qt Test does not run the test function.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_CloseButton::cleanup()
{
    // Deletes the button as well, so m_button dangles until init() sets it again.
    m_window.reset();
}

void tst_CloseButton::clicks_data()
{
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("clicks");
    QTest::newRow("released inside") << QPoint(20, 10) << 1;
    // Points inside run from 0 up to but not including 30, so x = 30 is already outside and gives
    // no click.
    QTest::newRow("released at the far edge") << QPoint(30, 10) << 0;
    QTest::newRow("released outside") << QPoint(60, -20) << 0;
}

void tst_CloseButton::clicks()
{
    QFETCH(QPoint, release);
    QFETCH(int, clicks);
    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(15, 15));
    QVERIFY(m_button->isHighlighted());
    QCOMPARE(m_button->strokeColor(), kLightGrey);
    // Built by hand and sent straight to the button: after a press the widget holds the mouse and
    // gets the release even at a point outside it, such as (60, -20).
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(release),
        m_button->mapToGlobal(QPointF(release)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_button, &up);
    QCOMPARE(m_clicks, clicks);
    if (clicks)
        QCOMPARE(m_clickEvent, QEvent::MouseButtonRelease);
    // Back to normal wherever the pointer was released.
    QVERIFY(!m_button->isHighlighted());
    QCOMPARE(m_button->strokeColor(), kDarkGrey);
}

void tst_CloseButton::drawsACircleAndACross()
{
    const QImage image = CloseButton::drawImage({ 30, 30 }, Qt::black);
    // Alpha of 100 or less out of 255 counts as empty, so faint antialiased pixels do not pass for
    // a line.
    const auto inked = [&](int x, int y) { return image.pixelColor(x, y).alpha() > 100; };
    // Circle inset 1 point: its line runs along x or y = 1 and 29 at the middle of each side.
    QVERIFY(inked(15, 1) && inked(15, 28) && inked(1, 15) && inked(28, 15));
    // The circle has radius 14 round (15, 15). The middle of pixel (3, 3) is about 16 away,
    // outside the line; that of (15, 4) is about 10.5 away, inside it and clear of the cross.
    QVERIFY(!inked(0, 0) && !inked(3, 3) && !inked(15, 4));
    // The cross spans the middle half, from (7.5, 7.5) to (22.5, 22.5) and back.
    QVERIFY(inked(8, 8) && inked(15, 15) && inked(21, 21));
    QVERIFY(inked(8, 21) && inked(21, 8));
    // Pixel (6, 6) ends at 7, before the cross starts at 7.5; pixel (23, 23) starts after its end
    // at 22.5.
    QVERIFY(!inked(6, 6));
    QVERIFY(!inked(23, 23));
    QVERIFY(!inked(15, 9) && !inked(9, 15));

    QCOMPARE(m_button->image().size(), QSize(30, 30));
    QCOMPARE(m_button->imageView()->geometry(), QRect(0, 0, 30, 30));
    QVERIFY(m_button->imageView()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // On the screen the cross has the stroke colour itself, not a faded one.
    const QImage shown = m_button->grab().toImage();
    // (10, 10) lies on a diagonal of the cross, well within its span.
    QCOMPARE(shown.pixelColor(10, 10).rgb(), kDarkGrey.rgb());
}

void tst_CloseButton::colourChanges()
{
    m_button->setDefaultColor(Qt::white);
    QCOMPARE(m_button->strokeColor(), QColor(Qt::white));
    QCOMPARE(m_button->image().pixelColor(15, 15).rgb(), QColor(Qt::white).rgb());

    // A default colour set during a press waits: the light grey stays until the release, which
    // then shows the new blue.
    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(15, 15));
    m_button->setDefaultColor(Qt::blue);
    QCOMPARE(m_button->strokeColor(), kLightGrey);
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(15, 15));
    QCOMPARE(m_button->strokeColor(), QColor(Qt::blue));

    // No colour keeps the last image.
    const QImage before = m_button->image();
    m_button->setStrokeColor(QColor());
    QCOMPARE(m_button->image(), before);
}

void tst_CloseButton::enterAndLeave()
{
    // (5, 5) in the button is (90, 90) in the window, as the button starts at 85.
    QEnterEvent enter(QPointF(5, 5), QPointF(90, 90), QPointF(90, 90));
    QEvent leave(QEvent::Leave);
    // Without callbacks the parent hears of it.
    m_window->events.clear();
    QApplication::sendEvent(m_button, &enter);
    QApplication::sendEvent(m_button, &leave);
    QCOMPARE(m_window->events, (QStringList { "enter", "leave" }));

    QStringList heard;
    m_button->setMouseEnterBlock([&](QEvent*) { heard.append("entered"); });
    m_button->setMouseLeaveBlock([&](QEvent*) { heard.append("left"); });
    m_window->events.clear();
    QApplication::sendEvent(m_button, &enter);
    QApplication::sendEvent(m_button, &leave);
    QCOMPARE(heard, (QStringList { "entered", "left" }));
    QCOMPARE(m_window->events, QStringList {});
}

void tst_CloseButton::pointerMovesAreNotPassedOn()
{
    QVERIFY(m_button->hasTrackingArea());
    m_window->events.clear();
    // Both points lie on the button, so an entry in the list could only come from a move it passed
    // on.
    QTest::mouseMove(m_window.get(), QPoint(100, 100));
    QTest::mouseMove(m_window.get(), QPoint(102, 101));
    QVERIFY(!m_window->events.contains("move"));

    // A plain mouse-sensitive view passes its moves to the parent.
    auto* plain = new MouseSensitiveView(QRect(10, 10, 30, 30), m_window.get());
    plain->show();
    m_window->events.clear();
    QTest::mouseMove(m_window.get(), QPoint(20, 20));
    QTest::mouseMove(m_window.get(), QPoint(22, 21));
    QVERIFY(m_window->events.contains("move"));
}

void tst_CloseButton::hitTestNeverAnswersTheImageView()
{
    // hitTest() takes points of the parent: (100, 100) hits the button although it lies outside
    // the button's own 30 by 30 area.
    QCOMPARE(m_button->hitTest(QPointF(100, 100)), m_button);
    QCOMPARE(m_button->hitTest(QPointF(120, 100)), nullptr);
    QCOMPARE(m_window->childAt(100, 100), m_button);
    QVERIFY(m_button->acceptsFirstMouse());
}

void tst_CloseButton::readableAsAButtonNamedClose()
{
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(m_button);
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Close"));
    QAccessibleActionInterface* actions = button->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
    // The press action runs the same click callback as the mouse, with no pointer event sent.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_clicks, 1);
}

QTEST_MAIN(tst_CloseButton)
#include "tst_closebutton.moc"
