/*
 * Spreads member images evenly round a circle and returns one frame per input size, in input order
 * and with y pointing up.
 */
#include "items/CompositeIconLayout.h"

#include <QtMath>

#include <algorithm>

QList<QRectF> CompositeIconLayout::memberFrames(const QList<QSizeF>& imageSizes)
{
    QList<QRectF> frames;
    const qsizetype n = imageSizes.size();
    if (n == 0)
        return frames;
    const qreal width = kSide;
    const qreal radius = 0.3 * width;
    const qreal step = 2 * M_PI / qreal(n);
    const qreal start = step / 2;
    const qreal largestSide = radius * step / 1.41;
    // Up to five members get the full quarter of the width; with six, 0.3 × 1.047 / 1.41 gives
    // about 0.22, so images shrink as the circle fills.
    const qreal side = std::min(0.25 * width, largestSide);
    qreal offset = 0;
    for (const QSizeF& size : imageSizes) {
        if (size.isEmpty()) {
            frames.append(QRectF());
            continue;
        }
        const QPointF centre(
            width / 2 + radius * qSin(start + offset), width / 2 + radius * qCos(start + offset));
        // The longer edge gets the full side: 200 × 100 with side 80 becomes 80 × 40.
        const QSizeF fitted = size.height() > size.width()
            ? QSizeF(side * size.width() / size.height(), side)
            : QSizeF(side, side * size.height() / size.width());
        frames.append(QRectF(centre.x() - fitted.width() / 2, centre.y() - fitted.height() / 2,
            fitted.width(), fitted.height()));
        offset += step;
    }
    return frames;
}
