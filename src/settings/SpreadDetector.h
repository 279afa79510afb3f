#pragma once

#include "platform/Touch.h"

// Fingers moving apart on the touchpad: fires once when the n fingers' mean distance from
// their centre has grown to more than kFactor times what it was when they came down, and
// then not again until the number of fingers changes.
class SpreadDetector
{
public:
    static constexpr float kFactor = 1.5f;

    // touching: the fingers of one gesture event; n: the fingers wanted (0 never fires).
    bool gesture(const TouchList& touching, int n);

    // 0: no spread under way; the largest float: fired for the present gesture.
    float magnifyStartDistance() const { return m_magnifyStartDistance; }

private:
    float m_magnifyStartDistance = 0;
};
