#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

// Where a collection's icon puts its members: round a circle of radius 0.3 × side from the
// centre, the first half a step clockwise from the top. Frames are in y-up coordinates.
class CompositeIconLayout
{
public:
    static constexpr qreal kSide = 320;

    // One frame per member image size; an empty size (a member without image) gets a null
    // frame and gives its slot to the next member.
    static QList<QRectF> memberFrames(const QList<QSizeF>& imageSizes);
};
