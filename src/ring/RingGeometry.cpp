#include "ring/RingGeometry.h"

#include "foundation/NotFound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace RingGeometry {

double radius(double width, qint64 totalNumberOfItems)
{
    return width * (totalNumberOfItems > kSmallRingLimit ? kRadiusFactorLarge : kRadiusFactorSmall);
}

QPointF centre(QSizeF viewSize)
{
    return { viewSize.width() / 2, viewSize.height() / 2 };
}

double angleOfPoint(QPointF point, QSizeF viewSize)
{
    const QPointF c = centre(viewSize);
    double angle = std::atan2(point.x() - c.x(), point.y() - c.y());
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    return angle;
}

QPointF pointAtAngle(double angle, double radius, QSizeF viewSize)
{
    const QPointF c = centre(viewSize);
    return { c.x() + radius * std::sin(angle), c.y() + radius * std::cos(angle) };
}

QRectF cellFrame(double centreAngle, double arc, double radius, QSizeF viewSize)
{
    double size = radius * arc / kArcToSizeDivisor;
    size = std::min(size, viewSize.width() * kLargestCellFactor);
    const QPointF p = pointAtAngle(centreAngle, radius, viewSize);
    return { p.x() - size / 2, p.y() - size / 2, size, size };
}

double slotCentre(qint64 slot, qint64 count)
{
    return 2 * std::numbers::pi * double(slot) / double(count) + std::numbers::pi / double(count);
}

qint64 slotAtAngle(double angle, qint64 count)
{
    if (count <= 0)
        return kNotFound;
    return qint64(double(count) * angle / (2 * std::numbers::pi));
}

double magnifiedRelativeSize(qint64 slot, qint64 hoveredSlot, qint64 count, double radius)
{
    // The angle between the two slot centres, from the points themselves, so that it is the
    // short way round and lies in [0, π].
    const double a = slotCentre(slot, count);
    const double b = slotCentre(hoveredSlot, count);
    const double ax = radius * std::sin(a), ay = radius * std::cos(a);
    const double bx = radius * std::sin(b), by = radius * std::cos(b);
    const double lengths = std::hypot(ax, ay) * std::hypot(bx, by);
    double cosine = (ax * bx + ay * by) / lengths;
    cosine = std::clamp(cosine, -1.0, 1.0);
    return kMagnificationPeak - std::acos(cosine);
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
