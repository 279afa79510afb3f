#pragma once

#include "controllers/RingRole.h"

#include <QtGlobal>

#include <chrono>
#include <optional>

// What the ring does with one key press. Holds the damping state, so one instance lives as
// long as its controller: key repeat and quick double presses act once per 0.2 s.
class RingKeyHandler
{
public:
    using Clock = std::chrono::steady_clock;

    // A collection ring highlights its first member on the first key at once, before the
    // damping and without counting as an acted-on key.
    explicit RingKeyHandler(RingRole::Kind ring = RingRole::Kind::Main)
        : m_ring(ring)
    { }

    enum class Action {
        PassOn, // not ours: normal dispatch
        Consume, // swallowed, nothing happens
        Hide, // Escape: hide and give the focus back (a collection ring: close it alone)
        Highlight, // move the keyboard highlight to position
        Open, // Return: open the item at position
    };

    struct Result
    {
        Action action = Action::PassOn;
        qint64 position = -1;
        bool operator==(const Result&) const = default;
    };

    struct Press
    {
        int virtualKey = 0; // the program's virtual key code
        bool inRingWindow = false;
        bool mouseButtonPressed = false;
        qint64 itemCount = 0;
        qint64 highlightedPosition = 0; // kNotFound when nothing is highlighted
    };

    Result handle(const Press& press, Clock::time_point now);

    std::optional<Clock::time_point> keydownDate() const { return m_keydownDate; }

    static constexpr int kEscape = 53;
    static constexpr int kReturn = 36;
    static constexpr int kLeftArrow = 123;
    static constexpr int kRightArrow = 124;
    static constexpr std::chrono::milliseconds kDamping { 200 };
    // The virtual key of a Qt key code among the four the ring acts on; -1 for any other.
    static int virtualKeyFor(int qtKey);

private:
    static bool highlightsNothing(const Press& press);

    RingRole::Kind m_ring;
    std::optional<Clock::time_point> m_keydownDate;
};
