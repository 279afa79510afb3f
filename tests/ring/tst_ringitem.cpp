/*
 * Tests one cell of the ring without a ring around it. State is read back through getters, and
 * painting is checked by grabbing a plain window that owns the cell and sampling its pixels. Cell
 * frames and layout rectangles have y pointing up, while grabbed images and widget geometry have y
 * pointing down, so an expected row is the window height minus the y-up value. The tests share one
 * platform fake, whose compositing state the last test changes and puts back.
 */
#include "FakePlatform.h"
#include "ring/RingItem.h"
#include "ring/RingItemLayout.h"
#include "ring/RingTitlePopover.h"

#include <QLabel>
#include <QTest>

namespace {

// Plain red, so a pixel sampled inside the painted icon can be compared with Qt::red however far
// the 16 pixels are stretched.
QImage icon()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

// The cell: where its parts go, the selection frame, colours and the title popover.
class tst_RingItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layerFrames_data();
    void layerFrames();
    void selectionNeedsAnImage();
    void highlightColour();
    void titlePopover();
    void showTitleOutsideAWindowDoesNothing();
    void paintsItsPartsWhereTheLayoutSays();
    void titleFitsItsBand_data();
    void titleFitsItsBand();
    void iconIsSharpAtTheDevicePixelRatio();
    void popoverCornersFollowTheCompositor();

private:
    // Built with the test object, so a change one test makes to it would last into the next.
    FakePlatform m_platform;
};

void tst_RingItem::layerFrames_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("band");
    QTest::addColumn<double>("font");
    // The band is 0.16 of the side, held between 5 and 15, and the font is 2 smaller. 48 gives
    // 7.68 and 5.68; 20 would give 3.2 and is raised to 5; 93.75 reaches exactly 15; 120 would
    // give 19.2 and is cut to 15.
    QTest::newRow("48 points") << 48.0 << 7.68 << 5.68;
    QTest::newRow("20 points, lower limit") << 20.0 << 5.0 << 3.0;
    QTest::newRow("93.75 points") << 93.75 << 15.0 << 13.0;
    QTest::newRow("120 points, upper limit") << 120.0 << 15.0 << 13.0;
}

void tst_RingItem::layerFrames()
{
    QFETCH(double, size);
    QFETCH(double, band);
    QFETCH(double, font);
    const RingItemLayout shown = RingItemLayout::forSize({ size, size }, true);
    QVERIFY(qFuzzyCompare(shown.titleBandHeight, band));
    QVERIFY(qFuzzyCompare(shown.titleFontSize, font));
    QCOMPARE(shown.title, QRectF(0, 0, size, band));
    // The content takes what the title band leaves, so the two share the edge at y = band and add
    // up to the full height.
    QCOMPARE(shown.content, QRectF(0, band, size, size - band));
    // With y up, −9 to −3 lies below the cell: the dot is 6 points wide, centred, with a gap of 3
    // under the bottom edge.
    QCOMPARE(shown.highlight, QRectF(size / 2 - 3, -9, 6, 6));
    QCOMPARE(shown.selection, QRectF(-2, -2, size + 4, size + 4));
    QVERIFY(!shown.titleHidden);

    const RingItemLayout plain = RingItemLayout::forSize({ size, size }, false);
    QCOMPARE(plain.content, QRectF(0, 0, size, size));
    QVERIFY(plain.titleHidden);

    // The frame starts away from the origin, which shows that layout rectangles are relative to
    // the cell and not to its parent.
    RingItem cell(QRectF(10, 20, size, size));
    cell.setAlwaysShowTitle(true);
    QCOMPARE(cell.layout().title, shown.title);
}

void tst_RingItem::selectionNeedsAnImage()
{
    RingItem bare(QImage(), QStringLiteral("No icon"));
    // Fully opaque until the first selection call, as the ring deselects at its first layout.
    QCOMPARE(bare.selectionOpacity(), 1.0);
    bare.setSelected(true);
    // The selected state is kept even without an icon; it is the frame's opacity that stays at 0.
    QVERIFY(bare.selected());
    QCOMPARE(bare.selectionOpacity(), 0.0);

    RingItem cell(icon(), QStringLiteral("Icon"));
    cell.setSelected(false);
    QCOMPARE(cell.selectionOpacity(), 0.0);
    cell.setSelected(true);
    QCOMPARE(cell.selectionOpacity(), 1.0);
    // Selecting twice must leave the frame on, so the call sets a state and does not toggle it.
    cell.setSelected(true);
    QCOMPARE(cell.selectionOpacity(), 1.0);
    cell.setSelected(false);
    QCOMPARE(cell.selectionOpacity(), 0.0);
}

void tst_RingItem::highlightColour()
{
    RingItem cell(icon(), QStringLiteral("A"));
    const QColor grey = QColor::fromRgbF(0.5, 0.5, 0.5);
    QCOMPARE(cell.highlightColor(), grey);
    QCOMPARE(cell.dotColor(), grey);
    QVERIFY(!cell.dotVisible());
    cell.setHighlighted(true);
    QVERIFY(cell.dotVisible());

    cell.setHighlightColor(Qt::green);
    QCOMPARE(cell.dotColor(), QColor(Qt::green));
    QCOMPARE(cell.titleColor(), QColor(Qt::green));
    // An invalid colour is ignored: the green set before stays for both the dot and the title.
    cell.setHighlightColor(QColor());
    QCOMPARE(cell.dotColor(), QColor(Qt::green));
    QCOMPARE(cell.titleColor(), QColor(Qt::green));
}

void tst_RingItem::titlePopover()
{
    QWidget window;
    window.resize(400, 400);
    // The window owns the cell as its child and deletes it, so the test does not.
    auto* cell = new RingItem(icon(), QStringLiteral("Terminal"), &window);
    cell->setFrame(QRectF(100, 200, 48, 48));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    RingTitlePopover* popover = cell->titlePopover();
    QVERIFY(popover);
    QCOMPARE(popover->text(), QStringLiteral("Terminal"));
    // Never the pointer, never the focus.
    QVERIFY(popover->windowFlags().testFlag(Qt::WindowTransparentForInput));
    QVERIFY(popover->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(popover->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(!cell->titleVisible());

    cell->showTitle();
    QVERIFY(cell->titleVisible());
    // Below the cell, centred on it; the cell's top (y up) is 248, so its bottom is y-down 152.
    const QRect cellGlobal(window.mapToGlobal(QPoint(100, 152)), QSize(48, 48));
    // QRect::bottom() is top + height − 1, here local row 199 for a cell from 152, so the popover
    // may start at row 200 at the earliest.
    QVERIFY(popover->geometry().top() > cellGlobal.bottom());
    // One pixel of slack, because centres of integer rectangles with odd and even widths cannot
    // coincide.
    QVERIFY(std::abs(popover->geometry().center().x() - cellGlobal.center().x()) <= 1);
    QLabel* label = popover->findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(popover->width(), label->sizeHint().width() + 10);

    // A click anywhere closes it.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!cell->titleVisible());

    cell->showTitle();
    cell->closeTitle();
    QVERIFY(!cell->titleVisible());

    // A new title replaces the popover; none drops it.
    cell->setTitle(QStringLiteral("Files"));
    // The popover is fetched afresh here, since the earlier pointer belongs to the replaced title.
    QCOMPARE(cell->titlePopover()->text(), QStringLiteral("Files"));
    cell->setTitle(QString());
    QCOMPARE(cell->titlePopover(), nullptr);
    cell->showTitle();
    QVERIFY(!cell->titleVisible());
}

void tst_RingItem::showTitleOutsideAWindowDoesNothing()
{
    RingItem cell(icon(), QStringLiteral("Alone"));
    cell.showTitle();
    QVERIFY(!cell.titleVisible());
    // Having a parent is not enough: this one has not been shown, so the title stays closed.
    QWidget hidden;
    cell.setParent(&hidden);
    cell.showTitle();
    QVERIFY(!cell.titleVisible());
    // The cell lives on the stack and the parent is destroyed first; still attached, it would be
    // deleted by the parent as a child.
    cell.setParent(nullptr);
}

void tst_RingItem::paintsItsPartsWhereTheLayoutSays()
{
    QWidget window;
    window.resize(200, 200);
    auto* cell = new RingItem(icon(), QStringLiteral("Dot"), &window);
    cell->setFrame(QRectF(50, 50, 48, 48));
    cell->setHighlighted(true);
    cell->setHighlightColor(Qt::green);
    // A new cell starts with an opaque selection frame, which reaches 2 points past the icon, so
    // it is turned off before sampling.
    cell->setSelected(false);
    const QImage shot = window.grab().toImage();
    // The icon fills the cell (y-down top 102), the dot hangs 3 to 9 points under its bottom.
    QCOMPARE(shot.pixelColor(74, 126), QColor(Qt::red));
    // The cell ends at row 150, so the dot covers rows 153 to 159 and 156 is its middle; 151 is in
    // the gap.
    QCOMPARE(shot.pixelColor(74, 156), QColor(Qt::green));
    QVERIFY(shot.pixelColor(74, 151) != QColor(Qt::green));
}

void tst_RingItem::titleFitsItsBand_data()
{
    QTest::addColumn<double>("size");
    // Both sizes start at y = 40 in a window 200 high, so both end at row 160, which is why the
    // test can use one fixed band bottom.
    QTest::newRow("upper limit, 120 points") << 120.0;
    QTest::newRow("64 points") << 64.0;
}

void tst_RingItem::titleFitsItsBand()
{
    QFETCH(double, size);
    QWidget window;
    window.resize(200, 200);
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::white));
    // No icon and black letters on white, so dark pixels stand for title ink; the highlight colour
    // also sets the title colour.
    auto* cell = new RingItem(QImage(), QStringLiteral("Launchpad"), &window);
    cell->setFrame(QRectF(40, 40, size, size));
    cell->setAlwaysShowTitle(true);
    cell->setHighlightColor(Qt::black);
    const QImage shot = window.grab().toImage();

    // The band is the cell's lowest t pixels; y-down the cell ends at row 160.
    const RingItemLayout parts = cell->layout();
    const int bandBottom = 160;
    // For 120 points the band is 15 high and starts at row 145; for 64 it is 10.24 high and 149.76
    // rounds down to 149.
    const int bandTop = int(std::floor(bandBottom - parts.titleBandHeight));
    int top = -1;
    int bottom = -1;
    // The whole window is scanned, so ink outside the band fails too. With no ink at all, top
    // stays −1 and the first check fails.
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) < 128) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    // Letters cut off at the foot of the band would reach its last row.
    QVERIFY2(top >= bandTop && bottom < bandBottom - 1,
        qPrintable(QStringLiteral("ink in rows %1 to %2, band %3 to %4")
                       .arg(top)
                       .arg(bottom)
                       .arg(bandTop)
                       .arg(bandBottom - 1)));
    // Not cut by the band: the ascender and the descender are both there.
    QVERIFY2(bottom - top + 1 >= 0.7 * parts.titleFontSize,
        qPrintable(QStringLiteral("ink %1 pixels high").arg(bottom - top + 1)));
}

void tst_RingItem::iconIsSharpAtTheDevicePixelRatio()
{
    // One-pixel stripes: scaled at the wrong resolution they blur into grey.
    QImage stripes(96, 96, QImage::Format_ARGB32);
    for (int x = 0; x < 96; ++x) {
        for (int y = 0; y < 96; ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    QWidget window;
    window.resize(100, 100);
    auto* cell = new RingItem(stripes, QStringLiteral("Stripes"), &window);
    cell->setFrame(QRectF(26, 26, 48, 48));
    QImage shot(200, 200, QImage::Format_ARGB32_Premultiplied);
    // Set before rendering: 200 pixels at ratio 2 are the window's 100 points, and the 48-point
    // cell covers 96 pixels, one for each stripe.
    shot.setDevicePixelRatio(2.0);
    shot.fill(Qt::red);
    window.render(&shot);

    int sharp = 0;
    // The cell spans columns 52 to 148, so these 80 steps stay inside it. Neighbouring stripes
    // differ by 255 in grey when sharp; the red fill would give steps of 0.
    for (int x = 60; x < 140; ++x)
        sharp += std::abs(qGray(shot.pixel(x, 100)) - qGray(shot.pixel(x + 1, 100))) > 200;
    QVERIFY2(sharp > 70, qPrintable(QStringLiteral("%1 sharp steps of 80").arg(sharp)));
}

void tst_RingItem::popoverCornersFollowTheCompositor()
{
    FakeCompositorWatch& compositor = m_platform.compositorWatch;
    RingTitlePopover popover(QStringLiteral("Terminal"));
    // Grabs again at each call, so the result follows the compositing state of that moment.
    const auto corner = [&] { return popover.grab().toImage().pixelColor(0, 0); };
    const auto frame = [&] { return popover.grab().toImage().pixelColor(popover.width() / 2, 0); };

    // Where transparent pixels show black, the popover is square and light to its corners.
    const QColor square = corner();
    QCOMPARE(square.alpha(), 255);
    QVERIFY2(square.lightnessF() > 0.7, qPrintable(square.name()));
    compositor.setCompositing(true);
    QCOMPARE(corner().alpha(), 0);
    // Its frame is thin and light either way.
    QVERIFY2(frame().lightnessF() > 0.7, qPrintable(frame().name()));
    // Same column, two rows further down: a different colour there means the frame line has
    // already ended.
    QVERIFY(frame() != popover.grab().toImage().pixelColor(popover.width() / 2, 2));
    // Puts the shared fake back as the test found it.
    compositor.setCompositing(false);
}

QTEST_MAIN(tst_RingItem)
#include "tst_ringitem.moc"
