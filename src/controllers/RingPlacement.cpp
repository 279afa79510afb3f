#include "controllers/RingPlacement.h"

qreal RingPlacement::ringSide(MenuSize menuSize)
{
    switch (menuSize) {
    case MenuSize::Medium:
        return 500;
    case MenuSize::Large:
        return 600;
    case MenuSize::ExtraLarge:
        return 800;
    case MenuSize::Small:
        break;
    }
    return 400;
}

qreal RingPlacement::collectionRingSide(MenuSize menuSize)
{
    switch (menuSize) {
    case MenuSize::Medium:
        return 350;
    case MenuSize::Large:
        return 400;
    case MenuSize::ExtraLarge:
        return 500;
    case MenuSize::Small:
        break;
    }
    return 300;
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
    QPointF point, qreal side, int screenCount, const QRectF& mainFrame, SwiftModeSetting swiftMode)
{
    if (swiftMode != SwiftModeSetting::Off || screenCount != 1)
        return point;
    const qreal h = side / 2;
    return { clampAxis(point.x(), h, mainFrame.x(), mainFrame.width()),
        clampAxis(point.y(), h, mainFrame.y(), mainFrame.height()) };
}

QRectF RingPlacement::frameAround(QPointF centre, qreal side)
{
    return { centre.x() - side / 2, centre.y() - side / 2, side, side };
}

QRectF RingPlacement::keptOnScreen(const QRectF& frame, const QRectF& screen)
{
    QRectF kept = frame;
    if (kept.right() > screen.right())
        kept.moveRight(screen.right());
    if (kept.bottom() > screen.bottom())
        kept.moveBottom(screen.bottom());
    if (kept.left() < screen.left())
        kept.moveLeft(screen.left());
    if (kept.top() < screen.top())
        kept.moveTop(screen.top());
    return kept;
}
