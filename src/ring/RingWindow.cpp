#include "ring/RingWindow.h"

#include "platform/CompositorWatch.h"
#include "platform/OverlaySurfaces.h"
#include "platform/WindowMapping.h"
#include "platform/WindowShape.h"
#include "ring/BezelView.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegion>
#include <QResizeEvent>

namespace {
constexpr double kWhiteThreshold = 0.99;
constexpr double kBlackThreshold = 0.01;
constexpr double kDarkening = 0.2;
constexpr double kOpaqueFillAlpha = 0.95;
constexpr double kBlurredFillAlpha = 0.6;
constexpr double kBlurredBlackAlpha = 0.5;
constexpr double kShadowDrop = 1.5;
constexpr double kShadowAlpha = 0.3;
} // namespace

RingWindow::RingWindow()
    // Left alone by the window manager, as popups are: it is above managed windows and on
    // every desktop by itself, and it maps without the window manager's handling, which costs
    // several milliseconds at every showing. A stays-on-top state would mean nothing to it
    // and cost a round trip to the display at every showing.
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::BypassWindowManagerHint)
{
    // Must be set before the native window exists to get a visual with alpha.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(kInitialContentRect);

    m_strokeView = new BezelView(this);
    m_strokeView->setGeometry(rect());

    CompositorWatch* watch = CompositorWatch::instance();
    m_compositingActive = watch->isCompositing();
    connect(watch, &CompositorWatch::compositingChanged, this, &RingWindow::setCompositingActive);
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

void RingWindow::paintStroke(
    QPainter& painter, QSizeF size, const QColor& tint, bool backgroundBlurred, bool forMask)
{
    if (size.isEmpty())
        return;
    const QRectF frame(QPointF(0, 0), size);
    // With per-pixel alpha the disc stands a little further in, over its soft shadow.
    const double inset = forMask ? kStrokeInset : kShadowInset;
    const QRectF oval = frame.adjusted(inset, inset, -inset, -inset);
    // What lies around the disc is drawn only there, never under it: the translucent fill
    // keeps its own colour, and each pixel is drawn about once, which keeps the showing fast.
    painter.setPen(Qt::NoPen);
    if (forMask) {
        // The frame with the disc as a hole: the even-odd rule fills only the corners.
        QPainterPath corners;
        corners.setFillRule(Qt::OddEvenFill);
        corners.addRect(frame);
        corners.addEllipse(oval);
        painter.setBrush(Qt::white);
        painter.drawPath(corners);
    } else {
        paintShadow(painter, oval);
    }
    painter.setPen(QPen(Qt::white, kStrokeWidth));
    painter.setBrush(fillColor(tint, backgroundBlurred));
    painter.drawEllipse(oval);
}

void RingWindow::paintShadow(QPainter& painter, const QRectF& disc)
{
    const double radius = disc.width() / 2;
    const double reach = radius + kShadowInset - kStrokeWidth;
    const QPointF centre = disc.center() + QPointF(0, kShadowDrop);
    QRadialGradient shadow(centre, reach);
    shadow.setColorAt((radius - kShadowDrop) / reach, QColor::fromRgbF(0, 0, 0, kShadowAlpha));
    shadow.setColorAt(1.0, QColor::fromRgbF(0, 0, 0, 0));
    // The disc is a hole in it (even-odd rule): the shadow never darkens the fill.
    QPainterPath around;
    around.setFillRule(Qt::OddEvenFill);
    around.addEllipse(centre, reach, reach);
    around.addEllipse(disc);
    painter.setBrush(shadow);
    painter.drawPath(around);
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
    m_strokeView->setDrawing([tint = m_tintColor, blurred = m_backgroundBlurred,
                                 forMask = !m_compositingActive](QPainter& painter, QSizeF size) {
        paintStroke(painter, size, tint, blurred, forMask);
    });
    updateShape();
}

void RingWindow::updateShape()
{
    // Without a compositor transparent pixels are black: cut the window round instead.
    const QRect disc = rect().adjusted(kShapeInset, kShapeInset, -kShapeInset, -kShapeInset);
    WindowShape* shape = WindowShape::instance();
    if (!shape->canCut()) {
        if (m_compositingActive)
            clearMask();
        else
            setMask(QRegion(disc, QRegion::Ellipse));
        return;
    }
    // The display cuts the outline: a widget mask would clip every paint to it. The cut is
    // kept while the window is off the screen and sent only when it changes: cutting the
    // window anew costs the display server milliseconds at every showing.
    QWindow* handle = windowHandle();
    if (!handle)
        return;
    const QRect wanted = m_compositingActive ? QRect() : disc;
    if (m_shapeSent && wanted == m_sentShape)
        return;
    m_shapeSent = true;
    m_sentShape = wanted;
    if (wanted.isNull())
        shape->clear(handle);
    else
        shape->setEllipse(handle, wanted);
}

void RingWindow::putOnScreen()
{
    OverlaySurfaces* overlay = OverlaySurfaces::instance();
    if (overlay->isAvailable()) {
        if (!testAttribute(Qt::WA_DontShowOnScreen)) {
            // Shown to the toolkit, never on its display: the compositor's surface is what
            // the user sees.
            if (isVisible())
                QWidget::setVisible(false);
            m_offScreen = false;
            setAttribute(Qt::WA_DontShowOnScreen);
        }
        if (!isVisible())
            QWidget::setVisible(true);
        overlay->show(this);
        return;
    }
    if (testAttribute(Qt::WA_DontShowOnScreen)) {
        // The compositor's surfaces went away: the toolkit's window from now on.
        QWidget::setVisible(false);
        setAttribute(Qt::WA_DontShowOnScreen, false);
        m_offScreen = false;
    }
    if (!m_offScreen) {
        show();
        raise();
        return;
    }
    m_offScreen = false;
    WindowMapping::instance()->map(windowHandle());
}

void RingWindow::takeOffScreen()
{
    if (testAttribute(Qt::WA_DontShowOnScreen)) {
        OverlaySurfaces::instance()->hide(this);
        return;
    }
    if (!isVisible() || !windowHandle()) {
        hide();
        return;
    }
    if (m_offScreen)
        return;
    m_offScreen = true;
    WindowMapping::instance()->unmap(windowHandle());
}

void RingWindow::setOpacity(double opacity)
{
    if (testAttribute(Qt::WA_DontShowOnScreen)) {
        OverlaySurfaces::instance()->setOpacity(this, opacity);
        return;
    }
    setWindowOpacity(opacity);
    // Each step of a fade comes from a timer, with no event that would make the toolkit send it.
    WindowMapping::instance()->flush();
}

bool RingWindow::isOnScreen() const
{
    if (testAttribute(Qt::WA_DontShowOnScreen))
        return isVisible() && OverlaySurfaces::instance()->isShown(this);
    return isVisible() && !m_offScreen;
}

void RingWindow::setVisible(bool visible)
{
    if (testAttribute(Qt::WA_DontShowOnScreen)) {
        if (visible) {
            putOnScreen();
        } else {
            OverlaySurfaces::instance()->hide(this);
            QWidget::setVisible(false);
        }
        return;
    }
    if (visible && m_offScreen) {
        putOnScreen();
        return;
    }
    m_offScreen = false;
    QWidget::setVisible(visible);
    updateShape();
}

void RingWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMask();
}
