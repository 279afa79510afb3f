/*
 * Paints a disc and its white rim as a plain widget; setting the colour stores it and schedules
 * the repaint that uses it.
 */
#include "chrome/RoundVisualEffectView.h"

#include <QPainter>
#include <QPainterPath>

RoundVisualEffectView::RoundVisualEffectView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

void RoundVisualEffectView::setFillColor(const QColor& color)
{
    m_fillColor = color;
    update();
}

void RoundVisualEffectView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    QPainterPath disc;
    disc.addEllipse(bounds.adjusted(kClipInset, kClipInset, -kClipInset, -kClipInset));
    painter.fillPath(disc, m_fillColor);
    // A pen is centred on its path, so insetting by half of 1.0 keeps the rim inside the widget.
    const double half = kEdgeWidth / 2;
    painter.setPen(QPen(Qt::white, kEdgeWidth));
    painter.drawEllipse(bounds.adjusted(half, half, -half, -half));
}
