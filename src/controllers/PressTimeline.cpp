/*
 * Turns server stamps into steady clock times, each placed relative to the stamped press before
 * it.
 */
#include "controllers/PressTimeline.h"

PressTimeline::Clock::time_point PressTimeline::pressedAt(
    quint64 serverTime, Clock::time_point handledAt)
{
    if (serverTime == 0)
        return handledAt;
    // Stamp 5 after 4294967290 gives 11 ms.
    const auto stamp = quint32(serverTime);
    // Unsigned arithmetic carries the difference across the wrap.
    const Clock::time_point at = m_last
        ? m_last->at + std::chrono::milliseconds(quint32(stamp - m_last->serverTime))
        : handledAt;
    m_last = Mark { stamp, at };
    return at;
}
