/*
 * Computes the rectangles of a cell's parts from its size and title setting, with the title band
 * taken from the bottom of the icon's area when titles are shown.
 */
#include "ring/RingItemLayout.h"

#include <algorithm>

namespace {
constexpr double kTitleBandFactor = 0.16;
constexpr double kTitleBandMin = 5.0;
constexpr double kTitleBandMax = 15.0;
constexpr double kTitleFontInset = 2.0;
} // namespace

double RingItemLayout::titleBandHeightFor(double cellHeight)
{
    // A 48 high cell gets a band of 7.68 and a font size of 5.68; from a height of 93.75 upwards
    // the band stays at 15.
    return std::max(kTitleBandMin, std::min(kTitleBandMax, cellHeight * kTitleBandFactor));
}

RingItemLayout RingItemLayout::forSize(QSizeF size, bool alwaysShowTitle)
{
    const double w = size.width();
    const double h = size.height();
    RingItemLayout layout;
    layout.titleBandHeight = titleBandHeightFor(h);
    const double t = layout.titleBandHeight;
    layout.titleFontSize = t - kTitleFontInset;
    layout.selection = QRectF(
        -kSelectionOutset, -kSelectionOutset, w + 2 * kSelectionOutset, h + 2 * kSelectionOutset);
    // With y upwards, starting at t lifts the icon clear of the band below it.
    layout.content = alwaysShowTitle ? QRectF(0, t, w, h - t) : QRectF(0, 0, w, h);
    layout.title = QRectF(0, 0, w, t);
    layout.highlight = QRectF(w / 2 - kDotSize / 2, -kDotDrop, kDotSize, kDotSize);
    layout.titleHidden = !alwaysShowTitle;
    return layout;
}
