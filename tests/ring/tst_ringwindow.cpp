#include "FakePlatform.h"
#include "FakeWindowMapping.h"
#include "ring/BezelView.h"
#include "ring/RingWindow.h"

#include <QTest>

namespace {

bool near(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

void compareColour(const QColor& actual, const QColor& expected)
{
    const QColor a = actual.toRgb(), e = expected.toRgb();
    QVERIFY2(near(a.redF(), e.redF()) && near(a.greenF(), e.greenF()) && near(a.blueF(), e.blueF())
            && near(a.alphaF(), e.alphaF()),
        qPrintable(QStringLiteral("%1 %2 %3 %4")
                       .arg(a.redF())
                       .arg(a.greenF())
                       .arg(a.blueF())
                       .arg(a.alphaF())));
}

} // namespace

// The ring window: its fill colours, its round shape with and without a compositor.
class tst_RingWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fillColours_data();
    void fillColours();
    void aWindowWithoutBlur();
    void roundWithAndWithoutCompositor();
    void resizingRedrawsTheEdge();
    void goesOnAndOffTheDisplayWithoutTheToolkit();
    void bezelIsNeverHit();

private:
    FakePlatform m_platform;
};

void tst_RingWindow::fillColours_data()
{
    QTest::addColumn<QColor>("tint");
    QTest::addColumn<bool>("blurred");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("white") << QColor(Qt::white) << false << QColor::fromRgbF(1, 1, 1, 0.95);
    QTest::newRow("no tint") << QColor() << false << QColor::fromRgbF(1, 1, 1, 0.95);
    QTest::newRow("black") << QColor(Qt::black) << false << QColor::fromRgbF(0, 0, 0, 0.95);
    QTest::newRow("red") << QColor(Qt::red) << false << QColor::fromRgbF(1, 0, 0, 0.95);
    QTest::newRow("white, blurred") << QColor(Qt::white) << true << QColor(Qt::transparent);
    QTest::newRow("black, blurred") << QColor(Qt::black) << true << QColor::fromRgbF(0, 0, 0, 0.5);
    QTest::newRow("red, blurred") << QColor(Qt::red) << true << QColor::fromRgbF(1, 0, 0, 0.6);
}

void tst_RingWindow::fillColours()
{
    QFETCH(QColor, tint);
    QFETCH(bool, blurred);
    QFETCH(QColor, fill);
    compareColour(RingWindow::fillColor(tint, blurred), fill);
}

void tst_RingWindow::aWindowWithoutBlur()
{
    RingWindow window;
    QVERIFY(!window.backgroundBlurred());
    QCOMPARE(window.blurView(), nullptr);
    QCOMPARE(window.geometry(), QRect(200, 200, 400, 400));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::BypassWindowManagerHint));
    QVERIFY(window.testAttribute(Qt::WA_TranslucentBackground));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    compareColour(window.tintColor(), Qt::white);

    // Without blur a non-white tint is darkened by 0.2 in brightness, down to no less than 0.
    window.setTintColor(QColor::fromHsvF(0.6, 0.5, 0.9));
    QVERIFY(near(window.tintColor().valueF(), 0.7));
    QVERIFY(near(window.tintColor().hsvHueF(), 0.6));
    QVERIFY(near(window.tintColor().hsvSaturationF(), 0.5));
    compareColour(
        RingWindow::fillColor(window.tintColor(), false), QColor::fromHsvF(0.6, 0.5, 0.7, 0.95));
    window.setTintColor(QColor::fromHsvF(0.1, 0.5, 0.15));
    QVERIFY(near(window.tintColor().valueF(), 0.15));
    window.setTintColor(QColor::fromRgbF(0.5, 0.5, 0.5));
    QVERIFY(near(window.tintColor().valueF(), 0.3));
    // With a blur view the tint would be kept as given.
    compareColour(RingWindow::storedTint(Qt::red, true), Qt::red);
    window.setTintColor(Qt::white);
    compareColour(window.tintColor(), Qt::white);
}

void tst_RingWindow::roundWithAndWithoutCompositor()
{
    m_platform.compositorWatch.setCompositing(false);
    RingWindow window;
    QVERIFY(!window.compositingActive());
    // Without a compositor the display cuts the shown window round, one pixel inside its
    // frame; the widget itself is not masked, so painting is not clipped.
    const auto& shapes = m_platform.windowShape.ellipses;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(shapes.value(window.windowHandle()), QRect(1, 1, 398, 398));
    QVERIFY(window.mask().isEmpty());
    // The cut stays while the window is hidden and is not sent again for the next showing.
    const int sent = m_platform.windowShape.calls;
    window.hide();
    window.show();
    QCOMPARE(shapes.value(window.windowHandle()), QRect(1, 1, 398, 398));
    QCOMPARE(m_platform.windowShape.calls, sent);

    m_platform.compositorWatch.setCompositing(true);
    QVERIFY(window.compositingActive());
    QVERIFY(!shapes.contains(window.windowHandle()));
    m_platform.compositorWatch.setCompositing(false);
    QCOMPARE(shapes.value(window.windowHandle()), QRect(1, 1, 398, 398));

    {
        // Where the platform cannot cut windows, a widget mask does: corners out, centre in.
        m_platform.windowShape.cuts = false;
        RingWindow masked;
        QVERIFY(!masked.mask().contains(QPoint(3, 3)));
        QVERIFY(!masked.mask().contains(QPoint(396, 396)));
        QVERIFY(masked.mask().contains(QPoint(200, 200)));
        QVERIFY(masked.mask().contains(QPoint(200, 2)));
        m_platform.compositorWatch.setCompositing(true);
        QVERIFY(masked.mask().isEmpty());
        m_platform.compositorWatch.setCompositing(false);
        QVERIFY(!masked.mask().isEmpty());
        m_platform.windowShape.cuts = true;
    }

    // Cut by the mask, the corners are edge-white; with per-pixel alpha they are clear.
    QCOMPARE(window.strokeView()->image().pixelColor(2, 2), QColor(Qt::white));
    m_platform.compositorWatch.setCompositing(true);
    const QImage image = window.strokeView()->image();
    QCOMPARE(image.pixelColor(2, 2).alpha(), 0);
    compareColour(image.pixelColor(200, 200), QColor::fromRgbF(1, 1, 1, 0.95));
    // The white edge stands over a soft shadow that fades out towards the window's border.
    QCOMPARE(image.pixelColor(200, 5).red(), 255);
    const QColor shadow = image.pixelColor(200, 398);
    QVERIFY2(shadow.alpha() > 0 && shadow.alpha() < 128 && shadow.red() < 40,
        qPrintable(QStringLiteral("%1 alpha %2").arg(shadow.name()).arg(shadow.alpha())));
    QVERIFY(image.pixelColor(200, 0).alpha() < shadow.alpha());
    m_platform.compositorWatch.setCompositing(false);
}

void tst_RingWindow::goesOnAndOffTheDisplayWithoutTheToolkit()
{
    FakeWindowMapping mapping;
    WindowMapping::setInstance(&mapping);
    const auto& shapes = m_platform.windowShape.ellipses;
    {
        RingWindow window;
        // The first showing is the toolkit's.
        window.putOnScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWindow* handle = window.windowHandle();
        QVERIFY(mapping.mapped.isEmpty());
        QVERIFY(window.isOnScreen() && shapes.contains(handle));

        // Then only the display sees it go and come; to the toolkit it stays shown.
        window.takeOffScreen();
        window.takeOffScreen();
        QCOMPARE(mapping.unmapped, QList<QWindow*> { handle });
        QVERIFY(window.isVisible() && !window.isOnScreen());
        window.putOnScreen();
        QCOMPARE(mapping.mapped, QList<QWindow*> { handle });
        QVERIFY(window.isOnScreen() && shapes.contains(handle));

        // show() and hide() keep their meaning while it is off the display.
        window.takeOffScreen();
        window.show();
        QCOMPARE(mapping.mapped.size(), 2);
        QVERIFY(window.isOnScreen());
        window.takeOffScreen();
        window.hide();
        QVERIFY(!window.isVisible() && !window.isOnScreen());
        window.putOnScreen();
        QVERIFY(window.isVisible() && window.isOnScreen());
        QCOMPARE(mapping.mapped.size(), 2);
    }
    WindowMapping::setInstance(&m_platform.windowMapping);
}

void tst_RingWindow::resizingRedrawsTheEdge()
{
    RingWindow window;
    window.setTintColor(Qt::red);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.strokeView()->image().size(), QSize(400, 400));
    window.resize(500, 500);
    QCOMPARE(window.strokeView()->image().size(), QSize(500, 500));
    QCOMPARE(window.strokeView()->geometry(), QRect(0, 0, 500, 500));
    QCOMPARE(m_platform.windowShape.ellipses.value(window.windowHandle()), QRect(1, 1, 498, 498));
    const QImage image = window.strokeView()->image();
    // Red darkened to brightness 0.8, filled at 0.95.
    compareColour(image.pixelColor(250, 250), QColor::fromRgbF(0.8, 0, 0, 0.95));
    QCOMPARE(image.pixelColor(499, 250), QColor(Qt::white));
}

void tst_RingWindow::bezelIsNeverHit()
{
    RingWindow window;
    QCOMPARE(window.strokeView()->hitTest(QPointF(200, 200)), nullptr);
    QVERIFY(window.strokeView()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // A view put on top by a controller receives the presses on the disc.
    auto* top = new QWidget(&window);
    top->setGeometry(window.rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.childAt(200, 200), top);
    delete top;
    QCOMPARE(window.childAt(200, 200), nullptr);
}

QTEST_MAIN(tst_RingWindow)
#include "tst_ringwindow.moc"
