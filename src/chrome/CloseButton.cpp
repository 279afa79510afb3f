/*
 * Draws the button into an image shown by a child label, and redraws it only when colour, size or
 * pixel ratio changes. Presses reach it through the base class, which calls setIsHighlighted();
 * that picks one of the two colours and passes it to setStrokeColor(), where the drawing is
 * decided. Finished drawings are shared by the buttons through a small static cache.
 */
#include "chrome/CloseButton.h"

#include "chrome/CloseButtonAccessible.h"

#include <QCache>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <utility>

namespace {
constexpr double kCircleInset = 1.0;
constexpr double kLineWidth = 1.0;
constexpr int kDrawnButtonsKept = 8;
} // namespace

CloseButton::CloseButton(QWidget* parent)
    : MouseSensitiveView(parent)
{
    setUp();
}

CloseButton::CloseButton(const QRect& frame, QWidget* parent)
    : MouseSensitiveView(frame, parent)
{
    setUp();
}

CloseButton::~CloseButton() = default;

QColor CloseButton::darkGrey()
{
    return QColor::fromRgbF(1.0 / 3, 1.0 / 3, 1.0 / 3);
}

QColor CloseButton::lightGrey()
{
    return QColor::fromRgbF(2.0 / 3, 2.0 / 3, 2.0 / 3);
}

void CloseButton::setUp()
{
    CloseButtonAccessible::installFactory();
    m_imageView = new QLabel(this);
    m_imageView->setGeometry(rect());
    // Takes no clicks of its own, yet stays enabled: a disabled label draws its image faded.
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label must exist by now, since setting a colour goes through setIsHighlighted() to
    // setStrokeColor(), which puts a pixmap on it.
    setDefaultColor(darkGrey());
    setHighlightColor(lightGrey());
}

void CloseButton::setIsHighlighted(bool highlighted)
{
    MouseSensitiveView::setIsHighlighted(highlighted);
    setStrokeColor(highlighted ? m_highlightColor : m_defaultColor);
}

void CloseButton::setDefaultColor(const QColor& color)
{
    m_defaultColor = color;
    // Applying the current state again makes a new colour show at once if it is the one in use;
    // otherwise setStrokeColor() finds nothing changed.
    setIsHighlighted(isHighlighted());
}

void CloseButton::setHighlightColor(const QColor& color)
{
    m_highlightColor = color;
    setIsHighlighted(isHighlighted());
}

void CloseButton::setStrokeColor(const QColor& color)
{
    const qreal ratio = devicePixelRatioF();
    // The image is measured in device pixels and the widget in logical ones: a 30 by 30 button at
    // ratio 2 needs a 60 by 60 image.
    const bool drawn = !m_image.isNull() && m_image.size() == size() * ratio;
    if (drawn && color == m_strokeColor)
        return;
    m_strokeColor = color;
    if (!color.isValid())
        return;
    // A button is made at every showing of the ring, always in one of a few colours.
    using Key = std::pair<quint64, quint64>;
    static QCache<Key, QImage> drawnButtons(kDrawnButtonsKept);
    // Packs everything the drawing depends on into two numbers: width above height, and colour
    // above the pixel ratio in hundredths, so 1.25 becomes 125.
    const Key key { quint64(width()) << 32 | quint32(height()),
        quint64(color.rgba()) << 32 | quint32(std::lround(ratio * 100)) };
    if (const QImage* kept = drawnButtons.object(key)) {
        m_image = *kept;
    } else {
        m_image = drawImage(size(), color, ratio);
        // The cache owns this heap copy and deletes it when newer drawings push it out. m_image
        // shares the pixels by reference count, so it outlives that.
        drawnButtons.insert(key, new QImage(m_image));
    }
    m_imageView->setPixmap(QPixmap::fromImage(m_image));
}

QImage CloseButton::drawImage(QSize size, const QColor& strokeColor, qreal devicePixelRatio)
{
    if (size.isEmpty())
        return {};
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter works in logical units and the coordinates below need no
    // scaling.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(strokeColor, kLineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    const double w = size.width();
    const double h = size.height();
    const QRectF circle
        = QRectF(0, 0, w, h).adjusted(kCircleInset, kCircleInset, -kCircleInset, -kCircleInset);
    // The radius is more than half the inset height, so a square size gives a full circle: at 30
    // the box is 28 high and the radius 15. The cross then runs from 7.5 to 22.5 both ways.
    painter.drawRoundedRect(circle, h / 2, h / 2);
    painter.drawLine(QPointF(w / 4, h / 4), QPointF(3 * w / 4, 3 * h / 4));
    painter.drawLine(QPointF(w / 4, 3 * h / 4), QPointF(3 * w / 4, h / 4));
    return image;
}

void CloseButton::mouseMoved(QMouseEvent* event)
{
    // Accepting ends the event here, where the base class would let it travel to the parent.
    event->accept();
}

void CloseButton::mouseDragged(QMouseEvent* event)
{
    event->accept();
}

void CloseButton::resizeEvent(QResizeEvent* event)
{
    MouseSensitiveView::resizeEvent(event);
    m_imageView->setGeometry(rect());
    // Same colour, but the size no longer matches the image, which makes setStrokeColor() draw
    // again.
    setStrokeColor(m_strokeColor);
}

QRect CloseButton::ringButtonFrame(QSize ring)
{
    constexpr int side = kRingButtonSize;
    // For a ring of 200 by 200 the corner is at 100 - 15 = 85 both ways. Halves are whole numbers,
    // so a ring of 201 gives 85 as well.
    return QRect(ring.width() / 2 - side / 2, ring.height() / 2 - side / 2, side, side);
}
