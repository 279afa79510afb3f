#pragma once

#include <QImage>

// Brightness, contrast and saturation applied per pixel, the way the classic colour-controls
// filter does: saturation mixes towards Rec. 709 luma, brightness adds, contrast scales round
// the middle grey. Alpha is kept.
class ColorControls
{
public:
    static QImage apply(const QImage& image, float brightness, float contrast, float saturation);
};
