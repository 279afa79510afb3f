#include "ring/RingItem.h"

#include "ring/RingGeometry.h"
#include "ring/RingTitlePopover.h"

#include <QCache>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Room round the cell's frame for the parts drawn outside it.
constexpr double kMarginSide = RingItemLayout::kSelectionOutset;
constexpr double kMarginBottom = RingItemLayout::kDotDrop;
constexpr double kSelectionCornerRadius = 10.0;
constexpr double kSelectionBorderWidth = 2.0;
constexpr double kPointsPerInch = 72.0;

QColor initialHighlightColor()
{
    return QColor::fromRgbF(0.5, 0.5, 0.5);
}

// Smooth scaling a large icon takes a good part of a millisecond, and every showing of a ring
// makes new cells for the same shared icons: the scaled copies are kept, by image and size.
QImage scaledIcon(const QImage& image, QSize pixels)
{
    using Key = std::pair<qint64, std::pair<int, int>>;
    static constexpr int kCacheKilobytes = 2048;
    static QCache<Key, QImage> cache(kCacheKilobytes);
    const Key key { image.cacheKey(), { pixels.width(), pixels.height() } };
    if (const QImage* kept = cache.object(key))
        return *kept;
    const QImage scaled = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cache.insert(key, new QImage(scaled), std::max<int>(1, int(scaled.sizeInBytes() / 1024)));
    return scaled;
}
} // namespace

RingItem::RingItem(const QImage& image, const QString& title, QWidget* parent)
    : RingItem(kInitialFrame, parent)
{
    setImage(image);
    setTitle(title);
}

RingItem::RingItem(const QRectF& frame, QWidget* parent)
    : QWidget(parent)
    , m_highlightColor(initialHighlightColor())
    , m_dotColor(initialHighlightColor())
    , m_titleColor(initialHighlightColor())
    , m_frame(frame)
    , m_targetFrame(frame)
{
    // The ring view takes every pointer event; a cell only shows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    applyGeometry();
}

RingItem::~RingItem() = default;

void RingItem::setFrame(const QRectF& frame)
{
    m_animatingFrame = false;
    m_targetFrame = frame;
    if (m_frame == frame)
        return;
    m_frame = frame;
    applyGeometry();
}

void RingItem::beginFrameAnimation(const QRectF& target)
{
    m_startFrame = m_frame;
    m_targetFrame = target;
    m_animatingFrame = m_frame != target;
}

void RingItem::setFrameAnimationProgress(double progress)
{
    if (!m_animatingFrame)
        return;
    if (progress >= 1.0) {
        setFrame(m_targetFrame);
        return;
    }
    const auto mix = [progress](double from, double to) { return from + (to - from) * progress; };
    m_frame = QRectF(mix(m_startFrame.x(), m_targetFrame.x()),
        mix(m_startFrame.y(), m_targetFrame.y()), mix(m_startFrame.width(), m_targetFrame.width()),
        mix(m_startFrame.height(), m_targetFrame.height()));
    applyGeometry();
}

void RingItem::applyGeometry()
{
    // The frame is y-up in the parent; the widget is y-down and a little larger.
    const QRectF frame
        = parentWidget() ? RingGeometry::flipped(m_frame, parentWidget()->height()) : m_frame;
    const QRectF outer = frame.adjusted(-kMarginSide, -kMarginSide, kMarginSide, kMarginBottom);
    const QRect aligned(QPoint(int(std::floor(outer.left())), int(std::floor(outer.top()))),
        QPoint(int(std::ceil(outer.right())) - 1, int(std::ceil(outer.bottom())) - 1));
    if (geometry() != aligned)
        setGeometry(aligned);
    update();
}

bool RingItem::event(QEvent* event)
{
    // The frame is relative to the parent's height, so a new parent moves the widget.
    if (event->type() == QEvent::ParentChange)
        applyGeometry();
    return QWidget::event(event);
}

void RingItem::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void RingItem::setSelected(bool selected)
{
    const bool changed = m_selected != selected;
    const double opacity = m_selectionOpacity;
    m_selected = selected;
    if (selected && !m_image.isNull()) {
        if (changed)
            m_selectionOpacity = 1.0;
    } else {
        m_selectionOpacity = 0.0;
    }
    // Every layout deselects every cell: repaint only what changes.
    if (m_selectionOpacity != opacity)
        update();
}

void RingItem::setAlwaysShowTitle(bool alwaysShowTitle)
{
    m_alwaysShowTitle = alwaysShowTitle;
    update();
}

void RingItem::setImage(const QImage& image)
{
    m_image = image;
    m_scaledImage = {};
    update();
}

void RingItem::setTitle(const QString& title)
{
    m_title = title;
    m_titlePopover.reset();
    update();
}

RingTitlePopover* RingItem::titlePopover() const
{
    if (!m_titlePopover && !m_title.isNull())
        m_titlePopover = std::make_unique<RingTitlePopover>(m_title);
    return m_titlePopover.get();
}

void RingItem::setHighlightColor(const QColor& color)
{
    m_highlightColor = color;
    if (color.isValid()) {
        m_dotColor = color;
        m_titleColor = color;
    }
    update();
}

void RingItem::showTitle()
{
    if (m_title.isNull() || !parentWidget() || !window()->isVisible())
        return;
    const QRectF frame
        = parentWidget() ? RingGeometry::flipped(m_frame, parentWidget()->height()) : m_frame;
    const QRect anchor(
        parentWidget()->mapToGlobal(frame.topLeft().toPoint()), frame.size().toSize());
    titlePopover()->showBelow(anchor);
}

void RingItem::closeTitle()
{
    if (m_titlePopover && m_titlePopover->isVisible())
        m_titlePopover->hide();
}

bool RingItem::titleVisible() const
{
    return m_titlePopover && m_titlePopover->isVisible();
}

QFont RingItem::titleFont(const QFont& base, double pixels, const QPaintDevice& device)
{
    // The ring's sizes are pixels of the view; a size in points would grow with the dpi.
    QFont font = base;
    font.setPointSizeF(pixels * kPointsPerInch / device.logicalDpiY());
    return font;
}

RingItemLayout RingItem::layout() const
{
    return RingItemLayout::forSize(m_frame.size(), m_alwaysShowTitle);
}

void RingItem::paintEvent(QPaintEvent*)
{
    const RingItemLayout parts = layout();
    const double h = m_frame.height();
    // The cell's top left corner inside this widget, to sub-pixel precision.
    const QRectF frame
        = parentWidget() ? RingGeometry::flipped(m_frame, parentWidget()->height()) : m_frame;
    const QPointF origin = frame.topLeft() - QPointF(geometry().topLeft());
    const auto toWidget = [&](const QRectF& r) {
        return QRectF(
            origin.x() + r.x(), origin.y() + h - r.y() - r.height(), r.width(), r.height());
    };

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    if (m_selectionOpacity > 0) {
        painter.save();
        painter.setOpacity(m_selectionOpacity);
        const QRectF r = toWidget(parts.selection)
                             .adjusted(kSelectionBorderWidth / 2, kSelectionBorderWidth / 2,
                                 -kSelectionBorderWidth / 2, -kSelectionBorderWidth / 2);
        painter.setPen(QPen(Qt::white, kSelectionBorderWidth));
        painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.25));
        painter.drawRoundedRect(r, kSelectionCornerRadius, kSelectionCornerRadius);
        painter.restore();
    }

    if (!m_image.isNull()) {
        const QRectF box = toWidget(parts.content);
        const QSizeF fitted = QSizeF(m_image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        // Whole pixels: the scaled icon is then copied, not filtered again.
        const QPointF topLeft(std::round(box.center().x() - fitted.width() / 2),
            std::round(box.center().y() - fitted.height() / 2));
        // The pixels the painter really fills, also when the cell is rendered elsewhere.
        const QTransform toDevice = painter.deviceTransform();
        const qreal ratio = std::max(1.0, std::hypot(toDevice.m11(), toDevice.m12()));
        const QSize pixels = (fitted * ratio).toSize();
        if (m_scaledImage.size() != pixels && !pixels.isEmpty()) {
            m_scaledImage = scaledIcon(m_image, pixels);
            m_scaledImage.setDevicePixelRatio(ratio);
        }
        if (!pixels.isEmpty())
            painter.drawImage(topLeft, m_scaledImage);
    }

    if (!parts.titleHidden && !m_title.isEmpty() && parts.titleFontSize > 0) {
        const QFont font = titleFont(painter.font(), parts.titleFontSize, *this);
        painter.setFont(font);
        painter.setPen(m_titleColor);
        const QRectF box = toWidget(parts.title);
        const QFontMetricsF metrics(font, this);
        const QString text = metrics.elidedText(m_title, Qt::ElideRight, box.width());
        // A line of most fonts is taller than their size: the letters themselves, from the
        // top of a capital to the foot of a descender, are centred in the band, on the same
        // baseline in every cell.
        const QRectF letters = metrics.tightBoundingRect(QStringLiteral("Hdg"));
        const double baseline = box.center().y() - letters.center().y();
        const double left = box.center().x() - metrics.horizontalAdvance(text) / 2;
        painter.drawText(QPointF(left, baseline), text);
    }

    if (m_highlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_dotColor);
        painter.drawEllipse(toWidget(parts.highlight));
    }
}
