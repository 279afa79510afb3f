#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtGlobal>

#include <cmath>
#include <numbers>

// The ring's arithmetic in the view's own coordinates: y grows upwards, angles are radians
// from the top of the ring, clockwise. Free of any widget, so the numbers can be checked as
// they are; RingView converts to Qt's y-down coordinates once, where frames are applied.
namespace RingGeometry {

inline constexpr double kRadiusFactorSmall = 0.305;
inline constexpr double kRadiusFactorLarge = 0.34;
inline constexpr qint64 kSmallRingLimit = 10;
inline constexpr double kArcToSizeDivisor = 1.41;
inline constexpr double kLargestCellFactor = 0.25;
inline constexpr double kMagnificationPeak = 3.141592653589793 + 1.0;
inline constexpr double kCentreDeadZone = 10.0;
inline constexpr double kDragThreshold = 20.0;

double radius(double width, qint64 totalNumberOfItems);
inline QPointF centre(QSizeF viewSize)
{
    return { viewSize.width() / 2, viewSize.height() / 2 };
}
// Angle of a point, in [0, 2π).
double angleOfPoint(QPointF point, QSizeF viewSize);
inline QPointF pointAtAngle(double angle, double radius, QSizeF viewSize)
{
    return { viewSize.width() / 2 + radius * std::sin(angle),
        viewSize.height() / 2 + radius * std::cos(angle) };
}
// The square cell of a given arc centred on the circle at its centre angle.
QRectF cellFrame(double centreAngle, double arc, double radius, QSizeF viewSize);
// Centre angle of slot k of n.
inline double slotCentre(qint64 slot, qint64 count)
{
    return 2 * std::numbers::pi * double(slot) / double(count) + std::numbers::pi / double(count);
}
// The slot an angle falls into; kNotFound for an empty ring.
qint64 slotAtAngle(double angle, qint64 count);
// Magnified relative size of slot k when slot m is hovered.
double magnifiedRelativeSize(qint64 slot, qint64 hoveredSlot, qint64 count);

// One conversion between the view's y-up frames and Qt's y-down geometry.
QRectF flipped(const QRectF& rect, double height);
QPointF flipped(QPointF point, double height);

} // namespace RingGeometry
