/*
 * Runs one stored drawing function against either the widget, at each paint, or a fresh image on
 * request. Both paths turn on antialiasing and pass the same logical size, and without a drawing
 * function both draw nothing.
 */
#include "ring/BezelView.h"

#include <QPainter>

BezelView::BezelView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void BezelView::setDrawing(Drawing drawing)
{
    m_drawing = std::move(drawing);
    update();
}

QImage BezelView::image() const
{
    if (!m_drawing || size().isEmpty())
        return {};
    const qreal ratio = devicePixelRatioF();
    // A 200 by 100 view at ratio 2 gets 400 by 200 pixels; setting the ratio on the image lets the
    // drawing keep using 200 by 100 coordinates.
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    m_drawing(painter, QSizeF(size()));
    return image;
}

QWidget* BezelView::hitTest(QPointF) const
{
    return nullptr;
}

void BezelView::paintEvent(QPaintEvent*)
{
    if (!m_drawing)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_drawing(painter, QSizeF(size()));
}
