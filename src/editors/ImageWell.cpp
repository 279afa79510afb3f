/*
 * Draws one image scaled to fit inside a frame and replaces it when a drop yields a readable one.
 * Dragging in is judged only by mayCarryImage; the real reading, and any refusal, waits for the
 * drop.
 */
#include "editors/ImageWell.h"

#include "editors/DroppedImage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

ImageWell::ImageWell(QWidget* parent)
    : QFrame(parent)
{
    setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(64, 64);
    setAccessibleName(tr("Image"));
}

void ImageWell::setImage(const QImage& image)
{
    m_image = image;
    update();
}

void ImageWell::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The image grows or shrinks to fit: 50 by 50 in an area of 200 by 100 becomes 100 by 100,
    // centred.
    const QRect area = contentsRect().adjusted(4, 4, -4, -4);
    QSize fitted = m_image.size();
    fitted.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), fitted);
    target.moveCenter(area.center());
    painter.drawImage(target, m_image);
}

void ImageWell::dragEnterEvent(QDragEnterEvent* event)
{
    if (DroppedImage::mayCarryImage(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ImageWell::dropEvent(QDropEvent* event)
{
    const DroppedImage::Result result = DroppedImage::read(event->mimeData());
    if (result.image.isNull()) {
        event->ignore();
        Q_EMIT imageRefused(result.refusal);
        return;
    }
    event->acceptProposedAction();
    setImage(result.image);
    // Sent after setImage, so a listener reading image() gets the new one. setImage alone sends
    // nothing.
    Q_EMIT imageDropped();
}
