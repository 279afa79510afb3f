/*
 * Turns a view size and an item count into radius, cell squares and slot numbers, and a pointer
 * position back into an angle and a slot, each result depending on the arguments alone.
 */
#include "ring/RingGeometry.h"

#include "foundation/NotFound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace RingGeometry {

double radius(double width, qint64 totalNumberOfItems)
{
    return width * (totalNumberOfItems > kSmallRingLimit ? kRadiusFactorLarge : kRadiusFactorSmall);
}

double angleOfPoint(QPointF point, QSizeF viewSize)
{
    const QPointF c = centre(viewSize);
    // With x passed before y, atan2 measures clockwise from the top. The left half comes out
    // negative and is moved up a full turn: a point due left gives -π/2, then 3π/2.
    double angle = std::atan2(point.x() - c.x(), point.y() - c.y());
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    return angle;
}

QRectF cellFrame(double centreAngle, double arc, double radius, QSizeF viewSize)
{
    double size = radius * arc / kArcToSizeDivisor;
    // The cap matters when there are few items: a single one in a 400 wide view has radius 122 and
    // a full-turn arc, which gives about 544 before the cap and 100 after it.
    size = std::min(size, viewSize.width() * kLargestCellFactor);
    const QPointF p = pointAtAngle(centreAngle, radius, viewSize);
    return { p.x() - size / 2, p.y() - size / 2, size, size };
}

qint64 slotAtAngle(double angle, qint64 count)
{
    if (count <= 0)
        return kNotFound;
    // The cast truncates: with 8 slots, π/2 gives slot 2. An angle rounded up to 2π gives count
    // itself, one past the last slot.
    return qint64(double(count) * angle / (2 * std::numbers::pi));
}

double magnifiedRelativeSize(qint64 slot, qint64 hoveredSlot, qint64 count)
{
    // The angle between the two slot centres the short way round, in [0, π]: the same as
    // the arccosine of the scalar product of the two unit directions, without the trigonometry.
    if (count <= 0)
        return std::numeric_limits<double>::quiet_NaN();
    const qint64 apart = std::abs(slot - hoveredSlot) % count;
    const qint64 shortWay = std::min(apart, count - apart);
    // With 8 slots, 0 and 7 are one apart and give π + 1 - π/4, about 3.36. The hovered slot gets
    // the peak, the opposite one 1.
    return kMagnificationPeak - 2 * std::numbers::pi * double(shortWay) / double(count);
}

QRectF flipped(const QRectF& rect, double height)
{
    return { rect.x(), height - rect.y() - rect.height(), rect.width(), rect.height() };
}

QPointF flipped(QPointF point, double height)
{
    return { point.x(), height - point.y() };
}

} // namespace RingGeometry
