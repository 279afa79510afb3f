#pragma once

#include <QtGlobal>

#include <chrono>
#include <optional>

// Places key presses on the steady clock by the time the X server stamped on each, so that
// presses handled late, after a stall, keep the spacing the user gave them. Presses without a
// stamp (synthetic events) count as pressed when they are handled.
class PressTimeline
{
public:
    using Clock = std::chrono::steady_clock;

    // serverTime: the event's timestamp, in the server's milliseconds (a 32-bit count that
    // wraps), or 0 for none.
    Clock::time_point pressedAt(quint64 serverTime, Clock::time_point handledAt);

private:
    struct Mark
    {
        quint32 serverTime = 0;
        Clock::time_point at;
    };
    // The last stamped press: the next one is placed after it by the difference of the
    // stamps, so only presses more than 49.7 days apart could alias.
    std::optional<Mark> m_last;
};
