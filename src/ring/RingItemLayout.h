#pragma once

#include <QRectF>
#include <QSizeF>

// Where the parts of a ring cell go, in the cell's own coordinates with the origin at its
// bottom left (y up). The selection frame and the dot reach outside the cell's bounds.
struct RingItemLayout
{
    static constexpr double kSelectionOutset = 2.0;
    static constexpr double kDotSize = 6.0;
    static constexpr double kDotDrop = 9.0;

    QRectF selection;
    QRectF content;
    QRectF title;
    QRectF highlight;
    double titleBandHeight = 0;
    double titleFontSize = 0;
    bool titleHidden = true;

    static double titleBandHeightFor(double cellHeight);
    static RingItemLayout forSize(QSizeF size, bool alwaysShowTitle);
};
