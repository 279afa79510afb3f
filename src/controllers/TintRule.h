#pragma once

class QColor;

// A tint is light when its grey value is above 0.66: cells then get black highlights and
// the close button dark grey. A colour without a grey value counts as dark.
class TintRule
{
public:
    static bool isLight(const QColor& tint);

    static constexpr double kLightThreshold = 0.66;
};
