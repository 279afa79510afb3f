#include "controllers/TintRule.h"

#include <QColor>

bool TintRule::isLight(const QColor& tint)
{
    if (!tint.isValid())
        return false;
    const QColor rgb = tint.toRgb();
    // Device grey: the luminance of the device RGB components, alpha aside.
    const double white = 0.299 * rgb.redF() + 0.587 * rgb.greenF() + 0.114 * rgb.blueF();
    return white > kLightThreshold;
}
