/*
 * Measures how far the fingers lie from their common centre and compares that with the first
 * distance stored for the gesture. One float holds the whole state between events.
 */
#include "settings/SpreadDetector.h"

#include <cmath>
#include <limits>

bool SpreadDetector::gesture(const TouchList& touching, int n)
{
    if (touching.isEmpty())
        return false;
    if (n <= 0 || touching.size() != n) {
        m_magnifyStartDistance = 0;
        return false;
    }
    QPointF centre;
    for (const Touch& t : touching)
        centre += t.normalizedPosition;
    centre /= n;
    double sum = 0;
    for (const Touch& t : touching) {
        const QPointF d = t.normalizedPosition - centre;
        sum += std::sqrt(d.x() * d.x() + d.y() * d.y());
    }
    const float distance = float(sum / n);

    if (m_magnifyStartDistance == 0) {
        m_magnifyStartDistance = distance;
        return false;
    }
    if (distance > kFactor * m_magnifyStartDistance) {
        // No distance can exceed 1.5 times this value, so firing stops until a different finger
        // count resets it to 0.
        m_magnifyStartDistance = std::numeric_limits<float>::max();
        return true;
    }
    return false;
}
