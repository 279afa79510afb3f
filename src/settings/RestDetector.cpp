/*
 * Turns a stream of touch events into a delayed stillness test. gesture() records the latest
 * fingers and sometimes hands back a snapshot, which the caller later passes to check() for
 * comparison with the newest record.
 */
#include "settings/RestDetector.h"

#include <cmath>

std::optional<TouchList> RestDetector::gesture(const TouchList& touching, int n)
{
    if (touching.isEmpty())
        return std::nullopt; // no finger touching: the state stays as it was
    const qint64 c = touching.size();
    m_touchCount = c;
    m_currentTouches = touching;
    if (c == n && m_nFingerRestPossible) {
        // Disarms until another event of at most n fingers. With n = 3 and a fresh detector,
        // steady three-finger events arm on the second, fourth and so on.
        m_nFingerRestPossible = false;
        return touching;
    }
    m_nFingerRestPossible = c <= n;
    return std::nullopt;
}

void RestDetector::magnify()
{
    // With a count of 0, a pending non-empty snapshot fails the size test unless another gesture
    // event comes first.
    m_touchCount = 0;
    m_currentTouches.clear();
}

bool RestDetector::check(const TouchList& captured) const
{
    const qint64 k = m_touchCount;
    if (captured.size() != k || m_currentTouches.size() != k)
        return false;
    double sum = 0;
    for (const Touch& s : captured) {
        const Touch* match = nullptr;
        for (const Touch& t : m_currentTouches) {
            if (t.identity == s.identity) {
                match = &t;
                break;
            }
        }
        if (!match)
            return false;
        const QPointF d = match->normalizedPosition - s.normalizedPosition;
        sum += std::sqrt(d.x() * d.x() + d.y() * d.y());
    }
    const double mean = sum / double(k); // NaN for no fingers at all
    return !std::isnan(mean) && mean < kMaxMeanMovement;
}
