/*
 * Pure geometry for the ring windows: a side from the size setting, a centre moved back onto the
 * screen, and the square frame around it.
 */
#include "controllers/RingPlacement.h"

qreal RingPlacement::ringSide(int menuSizeSettings)
{
    switch (menuSizeSettings) {
    case 2:
        return 500;
    case 3:
        return 600;
    case 4:
        return 800;
    // 1 and any value outside 1..4 get the smallest side.
    default:
        return 400;
    }
}

qreal RingPlacement::collectionRingSide(int menuSizeSettings)
{
    switch (menuSizeSettings) {
    case 2:
        return 350;
    case 3:
        return 400;
    case 4:
        return 500;
    default:
        return 300;
    }
}

namespace {

// One axis, with h half the side. For h 200 and a screen from 0 to 1920, p 50 becomes 210 and p
// 1900 becomes 1710.
qreal clampAxis(qreal p, qreal h, qreal origin, qreal length)
{
    if (origin > p - h)
        return origin + h + RingPlacement::kScreenMargin;
    if (p + h > origin + length)
        return origin + length - h - RingPlacement::kScreenMargin;
    return p;
}

} // namespace

QPointF RingPlacement::clampedCentre(
    QPointF point, qreal side, int screenCount, const QRectF& mainFrame, int swiftMode)
{
    if (swiftMode != 0 || screenCount != 1)
        return point;
    const qreal h = side / 2;
    return { clampAxis(point.x(), h, mainFrame.x(), mainFrame.width()),
        clampAxis(point.y(), h, mainFrame.y(), mainFrame.height()) };
}

QRectF RingPlacement::frameAround(QPointF centre, qreal side)
{
    return { centre.x() - side / 2, centre.y() - side / 2, side, side };
}
