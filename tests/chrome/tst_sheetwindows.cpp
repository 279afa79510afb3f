/*
 * Checks the rounded window, the round backdrop and the sheet with its controller by what they
 * show and by how they move, resize and close. Each test gets its own FakePlatform, made before
 * the test creates a window and dropped after the windows on its stack are gone; one test switches
 * compositing through it. Results are read from geometry, window masks and grabbed images, so the
 * pixel positions belong to the sizes set in the same test.
 */
#include "FakePlatform.h"
#include "chrome/KTSheetWindow.h"
#include "chrome/KTSheetWindowContentView.h"
#include "chrome/KTSheetWindowController.h"
#include "chrome/RoundVisualEffectView.h"
#include "chrome/RoundedEffectsWindow.h"
#include "ring/BezelView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// Rounded windows, the round backdrop and the sheet window with its controller.
class tst_SheetWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_platform = std::make_unique<FakePlatform>(); }
    void cleanup() { m_platform.reset(); }

    void roundedWindowKeepsItsControlsAboveTheEdge()
    {
        RoundedEffectsWindow window;
        window.resize(200, 120);
        auto* first = new QLabel("first", &window);
        auto* second = new QLabel("second", &window);
        // The labels were made as children of the window; this moves them into the blur view. Qt
        // stacks siblings in the order of the child list, so the stroke view has to come first to
        // stay below them.
        window.adoptChildren();
        const QObjectList children = window.blurView()->children();
        QCOMPARE(children.size(), 3);
        QCOMPARE(children[0], window.strokeView()); // backmost
        QCOMPARE(children[1], first);
        QCOMPARE(children[2], second);
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void draggingTheBackgroundMovesTheWindowExactly()
    {
        RoundedEffectsWindow window;
        window.setGeometry(100, 100, 200, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint origin = window.pos();
        const QPointF press(50, 50);
        const QPointF global = window.mapToGlobal(press);
        // The events carry global positions worked out once from the press, so they do not shift
        // along with the window while it moves.
        QMouseEvent down(
            QEvent::MouseButtonPress, press, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(window.blurView(), &down);
        // A quick pointer: one large step, then the final place.
        for (const QPointF step : { QPointF(300, -200), QPointF(30, -20) }) {
            QMouseEvent move(
                QEvent::MouseMove, press + step, global + step, Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(window.blurView(), &move);
        }
        QCOMPARE(window.pos(), origin + QPoint(30, -20));
        // Still the place at the time of the press, not changed by the moves.
        QCOMPARE(window.originalWindowLocation(), QPointF(origin));
    }

    void resizingRedrawsTheEdgeAndOutline()
    {
        RoundedEffectsWindow window;
        window.resize(200, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The size without the pixel ratio, so the check holds at other screen scales too.
        QCOMPARE(window.strokeView()->image().deviceIndependentSize(), QSizeF(200, 120));
        QVERIFY(!window.mask().isEmpty()); // cut round without a compositor
        window.resize(300, 160);
        QCOMPARE(window.strokeView()->image().deviceIndependentSize(), QSizeF(300, 160));
        // The outline is inset by 1 on each side: 300 - 2 = 298 wide and 160 - 2 = 158 high.
        QCOMPARE(window.mask().boundingRect(), QRect(1, 1, 298, 158));
        // Compositing that starts while the window is open removes the mask without a resize.
        m_platform->compositorWatch.setCompositing(true);
        QVERIFY(window.mask().isEmpty());
    }

    void roundBackdropFillsOnlyTheDisc()
    {
        QWidget parent;
        parent.setAttribute(Qt::WA_TranslucentBackground);
        auto* view = new RoundVisualEffectView(&parent);
        view->setFillColor(Qt::blue);
        view->resize(100, 100);
        const QImage image = view->grab().toImage();
        // The limits leave room for blending at the edges, while white fails by its red of 255.
        auto isBlue = [](QRgb pixel) { return qBlue(pixel) > 200 && qRed(pixel) < 60; };
        QVERIFY(isBlue(image.pixel(50, 50)));
        QVERIFY(isBlue(image.pixel(50, 3)));
        QVERIFY(!isBlue(image.pixel(2, 2))); // a corner, outside the circle
        QVERIFY(qAlpha(image.pixel(2, 2)) == 0);
        const QRgb edge = image.pixel(50, 0);
        QVERIFY(qRed(edge) > 150 && qGreen(edge) > 150); // the white circle round it
    }

    void sheetHostsItsContentAndGoesAwayWhenClosed()
    {
        auto* content = new QLabel("content");
        // Turns null once the controller is deleted, which close() brings about; the test deletes
        // nothing itself.
        QPointer<KTSheetWindowController> controller
            = new KTSheetWindowController(content, nullptr);
        KTSheetWindow* window = controller->window();
        QCOMPARE(window->size(), KTSheetWindow::kInitialSize);
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(controller->contentController(), content);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The content may get its size only when events have run, so this waits. The middle of 320
        // by 240 is (160, 120), used below.
        QTRY_COMPARE(content->size(), QSize(320, 240));
        QVERIFY(!content->mask().contains(QPoint(0, 0))); // rounded, clipped corners
        QVERIFY(content->mask().contains(QPoint(160, 120)));
        QCOMPARE(content->palette().color(QPalette::Window), QColor(Qt::white));
        const QImage panel = window->contentView()->grab().toImage();
        QCOMPARE(panel.pixelColor(160, 120), QColor(Qt::white));
        QCOMPARE(panel.pixelColor(0, 0).alpha(), 0);

        QPointer<QWidget> alive(window);
        QSignalSpy willClose(controller.data(), &KTSheetWindowController::windowWillClose);
        controller->close();
        // The signal has to come during close(), as no events run in between. The deletion may
        // follow later and is waited for; the window must be gone with it.
        QCOMPARE(willClose.size(), 1);
        QTRY_VERIFY(!controller);
        QVERIFY(!alive);
    }

    void sheetIsCentredOnTheScreenAndModal()
    {
        QWidget ring;
        ring.setGeometry(10, 10, 400, 400);
        ring.show();
        auto* controller = new KTSheetWindowController(new QLabel("x"), &ring);
        // Returns while the sheet is still open, so the checks below see it shown. The ring's own
        // centre is (209, 209); the sheet goes to the centre of the ring's screen instead.
        controller->runModal(QSize(480, 136), &ring);
        KTSheetWindow* window = controller->window();
        QVERIFY(window->isModal());
        QCOMPARE(window->parentWidget(), &ring);
        const QRect screen = ring.screen()->geometry();
        QCOMPARE(window->geometry().center(), screen.center());
        QCOMPARE(window->size(), QSize(480, 136));
        controller->close();
    }

private:
    std::unique_ptr<FakePlatform> m_platform;
};

QTEST_MAIN(tst_SheetWindows)
#include "tst_sheetwindows.moc"
