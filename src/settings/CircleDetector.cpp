/*
 * Keeps a sliding window of pointer samples and tests after each accepted one whether they form a
 * clockwise loop. Positions and times live in two parallel lists that must be appended to, trimmed
 * and cleared together. The test takes the mean of the positions as centre, rejects unsuitable
 * radii, then follows the angle from sample to sample. A hit empties both lists, so the next
 * circle needs fresh samples.
 */
#include "settings/CircleDetector.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

bool CircleDetector::mouseMoved(QPointF position, double now)
{
    if (!wantsSample(now))
        return false;
    m_lastMousePositions.append(position);
    m_lastMousePositionTimestamps.append(now);

    // Samples are in time order, so the expired ones sit at the front. The sample just added has
    // age 0 and stays, which leaves isCircle() at least one position to divide by.
    qsizetype stale = 0;
    while (stale < m_lastMousePositionTimestamps.size()
        && now - m_lastMousePositionTimestamps.at(stale) > kWindow)
        ++stale;
    m_lastMousePositions.remove(0, stale);
    m_lastMousePositionTimestamps.remove(0, stale);

    if (!isCircle())
        return false;
    m_lastMousePositions.clear();
    m_lastMousePositionTimestamps.clear();
    return true;
}

bool CircleDetector::isCircle() const
{
    constexpr double pi = std::numbers::pi;
    const qsizetype count = m_lastMousePositions.size();
    QPointF centre;
    for (const QPointF& p : m_lastMousePositions)
        centre += p;
    centre /= double(count);

    double radiusSum = 0;
    for (const QPointF& p : m_lastMousePositions) {
        const QPointF d = p - centre;
        const double r = std::sqrt(d.x() * d.x() + d.y() * d.y());
        if (r < kMinRadius)
            return false;
        radiusSum += r;
    }
    if (count < kMinSamples || !(radiusSum / double(count) > kMinMeanRadius))
        return false;

    std::optional<double> start;
    std::optional<double> previous;
    int run = 0;
    double smallestStep = std::numeric_limits<double>::max();
    for (const QPointF& p : m_lastMousePositions) {
        const QPointF d = p - centre;
        // 0 points up and the angle grows clockwise.
        double a = std::atan2(d.x(), d.y());
        // atan2 answers from -pi to pi; this shifts it to 0 to 2 pi, so straight left becomes 3 pi
        // / 2 instead of -pi / 2.
        if (a < 0)
            a += 2 * pi;
        if (!start)
            start = a;
        if (!previous) {
            previous = a;
            ++run;
        } else {
            double step;
            if (a > *previous) {
                step = a - *previous;
            } else if (*previous > 7 * pi / 4 && a < pi / 4) {
                // From 6.2 to 0.1 the step is 0.1 + 6.283 - 6.2, about 0.18.
                step = a + 2 * pi - *previous; // crossed the upward direction
            } else {
                // A backward or repeated angle ends the run. This sample is not counted; the next
                // one starts a new run.
                run = 0;
                smallestStep = std::numeric_limits<double>::max();
                previous.reset();
                continue;
            }
            smallestStep = std::min(smallestStep, step);
            ++run;
            previous = a;
        }
        if (run >= kMinSamples && smallestStep > kMinStep) {
            // With start 1.0 and previous 0.2 the angle covered is 0.2 + 6.28 - 1.0 = 5.48, enough
            // to fire.
            double forward = 0;
            if (*previous > *start)
                forward = *previous - *start;
            else if (*start > *previous)
                forward = *previous + 2 * pi - *start;
            if (forward > kMinForwardAngle)
                return true;
        }
    }
    return false;
}
