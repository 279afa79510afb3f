/*
 * Builds a frameless tool window from two helpers and two stacked child widgets, and paints its
 * rounded white background. The outline helper decides between mask and alpha, and its signal
 * repaints the background with the matching opacity. A resize refits both child widgets and renews
 * the mask. The mask and the fill take their shape from the same path, so the two agree.
 */
#include "chrome/RoundedEffectsWindow.h"

#include "chrome/RoundedOutline.h"
#include "chrome/WindowDragMover.h"
#include "ring/BezelView.h"

#include <QPainter>

namespace {
constexpr double kTranslucentFillAlpha = 0.85;

void paintStroke(QPainter& painter, QSizeF size)
{
    painter.setPen(QPen(Qt::white, RoundedEffectsWindow::kStrokeWidth));
    painter.setBrush(Qt::NoBrush);
    // Half of the 1.0 pen falls on either side of the 1.5 inset, so the stroke covers the band
    // from 1 to 2 pixels in, directly inside the outline's inset of 1.0.
    const double inset = RoundedEffectsWindow::kStrokeInset;
    painter.drawRoundedRect(QRectF(QPointF(), size).adjusted(inset, inset, -inset, -inset),
        RoundedEffectsWindow::kCornerRadius, RoundedEffectsWindow::kCornerRadius);
}
} // namespace

RoundedEffectsWindow::RoundedEffectsWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    m_outline = new RoundedOutline(this, &RoundedEffectsWindow::outline);
    m_dragMover = new WindowDragMover(this);
    m_blurView = new QWidget(this);
    m_blurView->setGeometry(rect());
    m_strokeView = new BezelView(m_blurView);
    m_strokeView->setGeometry(rect());
    m_strokeView->setDrawing(paintStroke);
    connect(m_outline, &RoundedOutline::compositingChanged, this, [this] { update(); });
    updateMask();
}

bool RoundedEffectsWindow::compositingActive() const
{
    return m_outline->compositingActive();
}

QPointF RoundedEffectsWindow::originalMouseLocation() const
{
    return m_dragMover->originalMouseLocation();
}

QPointF RoundedEffectsWindow::originalWindowLocation() const
{
    return m_dragMover->originalWindowLocation();
}

QPainterPath RoundedEffectsWindow::outline(QSize size)
{
    QPainterPath path;
    path.addRoundedRect(
        QRectF(QPointF(), QSizeF(size)).adjusted(kMaskInset, kMaskInset, -kMaskInset, -kMaskInset),
        kCornerRadius, kCornerRadius);
    return path;
}

void RoundedEffectsWindow::adoptChildren()
{
    const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child == m_blurView)
            continue;
        // setParent() hides the child and moves it to (0, 0), hence the saved geometry and the
        // show(). The coordinates still fit because m_blurView starts at the window's origin.
        const QRect geometry = child->geometry();
        child->setParent(m_blurView);
        child->setGeometry(geometry);
        child->show();
    }
}

void RoundedEffectsWindow::updateMask()
{
    m_blurView->setGeometry(rect());
    m_strokeView->setGeometry(rect());
    m_outline->update();
}

void RoundedEffectsWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source mode overwrites pixels instead of blending, so the transparent fill really clears the
    // last frame.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    const double alpha = compositingActive() ? kTranslucentFillAlpha : 1.0;
    painter.fillPath(outline(size()), QColor::fromRgbF(1, 1, 1, alpha));
}

void RoundedEffectsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMask();
}
