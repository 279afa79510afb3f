#include "ring/RingWindow.h"

#include "platform/CompositorWatch.h"
#include "platform/WindowDesktops.h"
#include "ring/BezelView.h"

#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

namespace {
constexpr double kWhiteThreshold = 0.99;
constexpr double kBlackThreshold = 0.01;
constexpr double kDarkening = 0.2;
constexpr double kOpaqueFillAlpha = 0.95;
constexpr double kBlurredFillAlpha = 0.6;
constexpr double kBlurredBlackAlpha = 0.5;
} // namespace

RingWindow::RingWindow()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    // Must be set before the native window exists to get a visual with alpha.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(kInitialContentRect);

    m_strokeView = new BezelView(this);
    m_strokeView->setGeometry(rect());

    if (CompositorWatch* watch = CompositorWatch::instance()) {
        m_compositingActive = watch->isCompositing();
        connect(
            watch, &CompositorWatch::compositingChanged, this, &RingWindow::setCompositingActive);
    }
    setTintColor(Qt::white);
}

RingWindow::~RingWindow() = default;

bool RingWindow::isWhite(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return rgb.redF() > kWhiteThreshold && rgb.greenF() > kWhiteThreshold
        && rgb.blueF() > kWhiteThreshold;
}

bool RingWindow::isBlack(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return rgb.redF() < kBlackThreshold && rgb.greenF() < kBlackThreshold
        && rgb.blueF() < kBlackThreshold;
}

QColor RingWindow::storedTint(const QColor& tint, bool hasBlurView)
{
    if (hasBlurView || !tint.isValid() || isWhite(tint))
        return tint;
    const QColor hsv = tint.toHsv();
    double brightness = hsv.valueF();
    if (brightness > kDarkening)
        brightness -= kDarkening;
    return QColor::fromHsvF(hsv.hsvHueF(), hsv.hsvSaturationF(), brightness, 1.0);
}

QColor RingWindow::fillColor(const QColor& tint, bool backgroundBlurred)
{
    if (!tint.isValid() || isWhite(tint))
        return backgroundBlurred ? QColor(Qt::transparent)
                                 : QColor::fromRgbF(1, 1, 1, kOpaqueFillAlpha);
    if (isBlack(tint) && backgroundBlurred)
        return QColor::fromRgbF(0, 0, 0, kBlurredBlackAlpha);
    const QColor rgb = tint.toRgb();
    return QColor::fromRgbF(rgb.redF(), rgb.greenF(), rgb.blueF(),
        backgroundBlurred ? kBlurredFillAlpha : kOpaqueFillAlpha);
}

QImage RingWindow::strokeImage(
    QSize size, const QColor& tint, bool backgroundBlurred, qreal devicePixelRatio, bool forMask)
{
    if (size.isEmpty())
        return {};
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(forMask ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF oval = QRectF(QPointF(0, 0), QSizeF(size))
                            .adjusted(kStrokeInset, kStrokeInset, -kStrokeInset, -kStrokeInset);
    if (forMask) {
        // Only outside the disc: the fill keeps its own colour.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(oval);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.setPen(QPen(Qt::white, kStrokeWidth));
    painter.setBrush(fillColor(tint, backgroundBlurred));
    painter.drawEllipse(oval);
    return image;
}

void RingWindow::setTintColor(const QColor& color)
{
    m_tintColor = storedTint(color, blurView() != nullptr);
    updateMask();
}

void RingWindow::setCompositingActive(bool active)
{
    if (m_compositingActive == active)
        return;
    m_compositingActive = active;
    updateMask();
}

void RingWindow::updateMask()
{
    m_strokeView->setGeometry(rect());
    m_strokeView->setImage(strokeImage(
        size(), m_tintColor, m_backgroundBlurred, devicePixelRatioF(), !m_compositingActive));
    if (m_compositingActive) {
        clearMask();
    } else {
        // Without a compositor transparent pixels are black: cut the window round instead.
        const int inset = 1;
        setMask(QRegion(rect().adjusted(inset, inset, -inset, -inset), QRegion::Ellipse));
    }
}

void RingWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMask();
}

void RingWindow::showEvent(QShowEvent* event)
{
    // Window managers drop the desktop of a withdrawn window, so it is given at every showing.
    if (WindowDesktops* desktops = WindowDesktops::instance())
        desktops->showOnAllDesktops(windowHandle());
    QWidget::showEvent(event);
}
