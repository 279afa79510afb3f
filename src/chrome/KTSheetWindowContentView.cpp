/*
 * Paints a white rounded panel on a transparent ground, using an outline that KTSheetWindow also
 * hands to its RoundedOutline, so both follow one shape.
 */
#include "chrome/KTSheetWindowContentView.h"

#include <QPainter>
#include <QPainterPath>

KTSheetWindowContentView::KTSheetWindowContentView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

QPainterPath KTSheetWindowContentView::outline(QSize size)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(), QSizeF(size)), kCornerRadius, kCornerRadius);
    return path;
}

void KTSheetWindowContentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source mode replaces pixels instead of blending; a transparent fill would otherwise leave
    // the old corners standing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.fillPath(outline(size()), Qt::white);
}
