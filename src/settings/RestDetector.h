#pragma once

#include "platform/Touch.h"

#include <chrono>
#include <optional>

// Fingers held still on the touchpad. Every gesture event updates the last seen touches; an
// n-finger event that follows one of at most n fingers arms a check, which the caller runs
// kCheckDelay later with the touches captured at arming. The check passes when the same
// fingers are still down and have moved by less than kMaxMeanMovement on average.
class RestDetector
{
public:
    static constexpr std::chrono::milliseconds kCheckDelay { 300 };
    static constexpr double kMaxMeanMovement = 0.025;

    // touching: the fingers of one gesture event (not empty); n: the fingers wanted.
    // Answers the touches to check later when the event armed a check.
    std::optional<TouchList> gesture(const TouchList& touching, int n);
    // A pinch began: spoils any pending check.
    void magnify();
    // The delayed check against the touches seen last; true when the fingers rested.
    bool check(const TouchList& captured) const;

    bool nFingerRestPossible() const { return m_nFingerRestPossible; }
    qint64 touchCount() const { return m_touchCount; }
    const TouchList& currentTouches() const { return m_currentTouches; }

private:
    bool m_nFingerRestPossible = false;
    qint64 m_touchCount = 0;
    TouchList m_currentTouches;
};
