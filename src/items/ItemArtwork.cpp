#include "items/ItemArtwork.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>

namespace {

using Drawing = std::function<void(QPainter&)>;

// Leaves a margin of 20 on each side, so the centre is (160, 160), the point many drawings are
// laid out around.
const QRectF kTile(20, 20, 280, 280);

// Leaves the pen off and the gradient as brush; a caller that fills another shape must set its own
// brush first.
void tile(QPainter& p, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(kTile.topLeft(), kTile.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(kTile, 56, 56);
}

void disc(QPainter& p, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(kTile.topLeft(), kTile.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(kTile);
}

// Round caps reach half the width past the end points, so a line needs that much room around it.
QPen stroke(const QColor& color, qreal width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A drawer of folders on a plain tile: the file manager, where neither the application nor
// the icon theme gives an icon.
void drawFinder(QPainter& p)
{
    tile(p, QColor(0xe4, 0xe7, 0xeb), QColor(0xc4, 0xc9, 0xd0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5b, 0x6b, 0x7d));
    p.drawRoundedRect(QRectF(64, 92, 84, 40), 10, 10);
    p.drawRoundedRect(QRectF(64, 110, 192, 130), 14, 14);
    p.setBrush(QColor(0x8a, 0x98, 0xa8));
    p.drawRoundedRect(QRectF(64, 132, 192, 108), 14, 14);
    p.setPen(stroke(QColor(0xe4, 0xe7, 0xeb), 10));
    p.drawLine(QPointF(130, 186), QPointF(190, 186));
}

// A grid of launch tiles: the application overview.
void drawLaunchpad(QPainter& p)
{
    tile(p, QColor(0x3a, 0x3f, 0x58), QColor(0x14, 0x16, 0x24));
    const QColor colors[]
        = { QColor(0xff, 0x5f, 0x57), QColor(0xff, 0xbd, 0x2e), QColor(0x28, 0xc8, 0x40),
              QColor(0x3d, 0x9b, 0xff), QColor(0xaf, 0x52, 0xde), QColor(0xff, 0x37, 0x8a) };
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Nine tiles share six colours, so the third row repeats the first.
            p.setBrush(colors[n++ % 6]);
            // A step of 70 is a tile of 56 and a gap of 14. The grid runs from 62 to 258, leaving
            // 62 on both sides.
            p.drawRoundedRect(QRectF(62 + column * 70, 62 + row * 70, 56, 56), 14, 14);
        }
    }
}

// A bold "A" of three strokes: the software centre.
void drawAppStore(QPainter& p)
{
    disc(p, QColor(0x2f, 0xc6, 0xff), QColor(0x0a, 0x6c, 0xe6));
    p.setPen(stroke(Qt::white, 24));
    p.drawLine(QPointF(160, 78), QPointF(100, 236));
    p.drawLine(QPointF(160, 78), QPointF(220, 236));
    // At this height the legs are about 41 from the middle and the bar reaches 68, so it sticks
    // out on both sides.
    p.drawLine(QPointF(92, 186), QPointF(228, 186));
}

// A note inside a ring: the music player.
void drawITunes(QPainter& p)
{
    disc(p, QColor(0xff, 0xff, 0xff), QColor(0xee, 0xee, 0xf2));
    p.setPen(stroke(QColor(0xfa, 0x3c, 0x78), 14));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kTile.adjusted(14, 14, -14, -14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xfa, 0x3c, 0x78));
    p.drawEllipse(QRectF(96, 190, 60, 46));
    p.drawEllipse(QRectF(176, 170, 60, 46));
    p.setPen(stroke(QColor(0xfa, 0x3c, 0x78), 16));
    // The stem is 16 wide around x = 148, so its right edge at 156 is flush with the note head's;
    // the second stem meets its head at 236 likewise.
    p.drawLine(QPointF(148, 212), QPointF(148, 96));
    p.drawLine(QPointF(228, 192), QPointF(228, 76));
    p.drawLine(QPointF(148, 96), QPointF(228, 76));
}

// A globe of meridians and parallels: the web browser, where neither the application nor the
// icon theme gives an icon.
void drawSafari(QPainter& p)
{
    disc(p, QColor(0xe4, 0xe7, 0xeb), QColor(0xc4, 0xc9, 0xd0));
    const QRectF globe = kTile.adjusted(40, 40, -40, -40);
    p.setPen(stroke(QColor(0x5b, 0x6b, 0x7d), 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(globe);
    p.drawEllipse(globe.adjusted(50, 0, -50, 0));
    p.drawLine(
        QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
    p.drawLine(
        QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    p.drawLine(QPointF(globe.left() + 22, globe.top() + 60),
        QPointF(globe.right() - 22, globe.top() + 60));
    p.drawLine(QPointF(globe.left() + 22, globe.bottom() - 60),
        QPointF(globe.right() - 22, globe.bottom() - 60));
}

// An envelope: the mail client.
void drawMail(QPainter& p)
{
    tile(p, QColor(0x5a, 0xc8, 0xfa), QColor(0x14, 0x6e, 0xf5));
    const QRectF envelope(64, 98, 192, 132);
    p.setBrush(Qt::white);
    p.drawRoundedRect(envelope, 12, 12);
    p.setPen(stroke(QColor(0x14, 0x6e, 0xf5), 8));
    // The flap lines meet at the envelope's middle in x and 12 below its middle in y, which is
    // 164.
    p.drawLine(envelope.topLeft() + QPointF(8, 8), QPointF(160, 176));
    p.drawLine(envelope.topRight() + QPointF(-8, 8), QPointF(160, 176));
}

// A plain window: any application without an icon of its own.
void drawDefault(QPainter& p)
{
    tile(p, QColor(0xb4, 0xb8, 0xc0), QColor(0x70, 0x76, 0x80));
    const QRectF window(70, 84, 180, 152);
    p.setBrush(Qt::white);
    p.drawRoundedRect(window, 10, 10);
    p.setBrush(QColor(0x50, 0x56, 0x60));
    p.drawRoundedRect(QRectF(window.left(), window.top(), window.width(), 30), 10, 10);
    // The rounded bar also rounds its lower corners; this square strip over its last 14 rows makes
    // them straight.
    p.drawRect(QRectF(window.left(), window.top() + 16, window.width(), 14));
}

// A globe: a link.
void drawBookmark(QPainter& p)
{
    disc(p, QColor(0x4c, 0xd9, 0x64), QColor(0x1a, 0x8c, 0x3c));
    p.setPen(stroke(Qt::white, 10));
    p.setBrush(Qt::NoBrush);
    const QRectF globe = kTile.adjusted(40, 40, -40, -40);
    p.drawEllipse(globe);
    // Taking 55 off each side of the 200 wide globe leaves an ellipse 90 wide at full height, seen
    // as a pair of meridians.
    p.drawEllipse(globe.adjusted(55, 0, -55, 0));
    p.drawLine(QPointF(globe.left(), 160), QPointF(globe.right(), 160));
    p.drawLine(QPointF(160, globe.top()), QPointF(160, globe.bottom()));
    p.drawArc(globe.adjusted(20, -90, -20, 40), 225 * 16, 90 * 16);
    p.drawArc(globe.adjusted(20, -40, -20, 90), 45 * 16, 90 * 16);
}

// A page of code: a script.
void drawScript(QPainter& p)
{
    // No tile is drawn first here, so the painter's default pen is still on and must be switched
    // off.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x00, 0x00, 40));
    // The shadow is the page's shape moved by 6 and 8; it comes first so that the page covers all
    // but its edge.
    p.drawRoundedRect(QRectF(58, 30, 214, 272), 18, 18);
    p.setBrush(QColor(0xfb, 0xfb, 0xf6));
    p.drawRoundedRect(QRectF(52, 22, 214, 272), 18, 18);
    p.setPen(stroke(QColor(0x8e, 0x44, 0xad), 14));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF { { QPointF(110, 70), QPointF(84, 96), QPointF(110, 122) } });
    p.drawPolyline(QPolygonF { { QPointF(208, 70), QPointF(234, 96), QPointF(208, 122) } });
    p.setPen(stroke(QColor(0x70, 0x78, 0x84), 12));
    for (int i = 0; i < 5; ++i) {
        const qreal y = 160 + i * 26;
        // The remainders make the line ends uneven, like indented code: i = 0 runs from 84 to 234,
        // i = 1 from 108 to 204, i = 2 from 84 to 174.
        p.drawLine(QPointF(84 + (i % 2) * 24, y), QPointF(234 - (i % 3) * 30, y));
    }
}

// A page with a folded corner: a file the icon theme has no icon for.
void drawDocument(QPainter& p)
{
    QPainterPath page;
    page.moveTo(70, 24);
    page.lineTo(196, 24);
    page.lineTo(256, 84);
    page.lineTo(256, 288);
    // The control point is the sharp corner itself, so the curve rounds it off.
    page.quadTo(256, 296, 248, 296);
    page.lineTo(72, 296);
    page.quadTo(64, 296, 64, 288);
    page.lineTo(64, 32);
    page.quadTo(64, 24, 70, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x00, 0x00, 40));
    p.drawPath(page.translated(5, 6));
    p.setBrush(QColor(0xfc, 0xfc, 0xfd));
    p.setPen(QPen(QColor(0xb0, 0xb6, 0xc0), 3));
    p.drawPath(page);
    p.setBrush(QColor(0xdd, 0xe1, 0xe8));
    // The fold lies on the page inside the cut corner, so it has to be drawn after the page.
    p.drawPolygon(QPolygonF { { QPointF(196, 24), QPointF(196, 84), QPointF(256, 84) } });
    p.setPen(stroke(QColor(0xa4, 0xab, 0xb6), 10));
    for (int i = 0; i < 6; ++i) {
        const qreal y = 130 + i * 28;
        // The last line stops at 170 instead of 224, like the end of a paragraph.
        p.drawLine(QPointF(96, y), QPointF(i == 5 ? 170 : 224, y));
    }
}

// A folder with its tab: a folder the icon theme has no icon for.
void drawFolder(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x86, 0xd8));
    p.drawRoundedRect(QRectF(24, 60, 112, 60), 14, 14);
    // The body overlaps the tab from y = 84 in the same colour, which hides the tab's rounded
    // lower corners.
    p.drawRoundedRect(QRectF(24, 84, 272, 196), 18, 18);
    QLinearGradient front(QPointF(0, 110), QPointF(0, 280));
    front.setColorAt(0, QColor(0x8c, 0xc8, 0xff));
    front.setColorAt(1, QColor(0x4e, 0x9c, 0xf0));
    p.setBrush(front);
    // The front starts 26 below the body's top and ends with it at 280, so a strip of the darker
    // back stays visible.
    p.drawRoundedRect(QRectF(24, 110, 272, 170), 18, 18);
}

QImage render(const Drawing& drawing)
{
    QImage image(ItemArtwork::kSide, ItemArtwork::kSide, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing(painter);
    return image;
}

} // namespace

QImage ItemArtwork::image(const QString& name)
{
    // Names match exactly, including case; a new image needs an entry here as well as its
    // function.
    static const QHash<QString, Drawing> drawings {
        { QStringLiteral("Finder"), drawFinder },
        { QStringLiteral("Launchpad"), drawLaunchpad },
        { QStringLiteral("App Store"), drawAppStore },
        { QStringLiteral("iTunes"), drawITunes },
        { QStringLiteral("Safari"), drawSafari },
        { QStringLiteral("Mail"), drawMail },
        { QStringLiteral("Default"), drawDefault },
        { QStringLiteral("Bookmark"), drawBookmark },
        { QStringLiteral("Script"), drawScript },
        { QStringLiteral("Document"), drawDocument },
        { QStringLiteral("Folder"), drawFolder },
    };
    static QHash<QString, QImage> rendered;
    const auto drawing = drawings.constFind(name);
    if (drawing == drawings.cend())
        return {};
    auto found = rendered.constFind(name);
    // Drawn at the first request only; later calls share the stored pixels, as QImage copies on
    // write.
    if (found == rendered.cend())
        found = rendered.insert(name, render(*drawing));
    return *found;
}

QImage ItemArtwork::fitted(const QImage& image)
{
    if (image.isNull())
        return {};
    if (image.width() == kSide && image.height() == kSide)
        return image;
    QImage result(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    // An icon of 64 × 32 becomes 320 × 160 and is drawn at y = 80, with 80 transparent rows above
    // and below.
    const QImage scaled = image.scaled(kSide, kSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&result);
    painter.drawImage((kSide - scaled.width()) / 2, (kSide - scaled.height()) / 2, scaled);
    return result;
}
