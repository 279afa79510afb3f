#include "ring/BezelView.h"

#include <QPainter>

BezelView::BezelView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void BezelView::setImage(const QImage& image)
{
    m_image = image;
    update();
}

QWidget* BezelView::hitTest(QPointF) const
{
    return nullptr;
}

void BezelView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), m_image);
}
