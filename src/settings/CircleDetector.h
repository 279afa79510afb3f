#pragma once

#include <QList>
#include <QPointF>

// A clockwise circle drawn with the pointer: samples taken at most every kSampleInterval
// over the last kWindow seconds, fired by a loop of more than kMinForwardAngle radians with
// a mean radius above kMinMeanRadius, no sample within kMinRadius of the centre and steps of
// more than kMinStep radians in the final run. Positions are screen points with y upwards;
// times are seconds on a monotonic clock.
class CircleDetector
{
public:
    static constexpr double kSampleInterval = 0.05;
    static constexpr double kWindow = 1.0;
    static constexpr double kMinRadius = 5.0;
    static constexpr double kMinMeanRadius = 20.0;
    static constexpr qsizetype kMinSamples = 6;
    static constexpr double kMinStep = 0.15;
    static constexpr double kMinForwardAngle = 5.026548245743669; // 1.6 pi

    // Whether a movement at this time would be sampled; lets the caller skip reading the
    // pointer for the movements in between.
    bool wantsSample(double now) const
    {
        return m_lastMousePositionTimestamps.isEmpty()
            || now - m_lastMousePositionTimestamps.last() >= kSampleInterval;
    }
    // One pointer movement; true when it completed a circle (the samples are then dropped).
    bool mouseMoved(QPointF position, double now);

    const QList<QPointF>& lastMousePositions() const { return m_lastMousePositions; }
    const QList<double>& lastMousePositionTimestamps() const
    {
        return m_lastMousePositionTimestamps;
    }

private:
    bool isCircle() const;

    QList<QPointF> m_lastMousePositions;
    QList<double> m_lastMousePositionTimestamps;
};
