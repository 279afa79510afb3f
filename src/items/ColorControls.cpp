#include "items/ColorControls.h"

#include <algorithm>

QImage ColorControls::apply(const QImage& image, float brightness, float contrast, float saturation)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const auto adjust = [&](float luma, float channel) {
        float value = luma + (channel - luma) * saturation;
        value += brightness;
        value = (value - 0.5f) * contrast + 0.5f;
        return std::clamp(value, 0.0f, 1.0f);
    };
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = line[x];
            const float r = qRed(pixel) / 255.0f;
            const float g = qGreen(pixel) / 255.0f;
            const float b = qBlue(pixel) / 255.0f;
            const float luma = 0.2125f * r + 0.7154f * g + 0.0721f * b;
            const auto out = [](float v) { return int(v * 255.0f + 0.5f); };
            line[x] = qRgba(
                out(adjust(luma, r)), out(adjust(luma, g)), out(adjust(luma, b)), qAlpha(pixel));
        }
    }
    // Kept premultiplied, as every item image is: a cell that scales it needs no converted
    // copy first. Same depth, so the conversion happens in place.
    result.convertTo(QImage::Format_ARGB32_Premultiplied);
    return result;
}
