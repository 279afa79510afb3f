#pragma once

#include <chrono>
#include <functional>
#include <optional>

// A clock for the ring controllers that runs with the steady clock until a test stops it;
// from then on it moves only when the test says.
class SettableClock
{
public:
    using Clock = std::chrono::steady_clock;

    void stop() { m_stoppedAt = Clock::now(); }
    void advance(std::chrono::milliseconds by) { *m_stoppedAt += by; }
    void run() { m_stoppedAt.reset(); }

    std::function<Clock::time_point()> function()
    {
        return [this] { return m_stoppedAt.value_or(Clock::now()); };
    }

private:
    std::optional<Clock::time_point> m_stoppedAt;
};
