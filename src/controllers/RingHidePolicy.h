#pragma once

#include <chrono>
#include <optional>

class QColor;

// The guards round hiding the main ring and the rules that follow its look.
class RingHidePolicy
{
public:
    using Clock = std::chrono::steady_clock;

    enum class Decision {
        Refuse, // a modal action runs, or a collection ring stays open
        Hide,
        CloseCollectionAndHide,
    };

    struct Request
    {
        bool canClose = true;
        bool collectionOpen = false;
        bool collectionCanClose = true;
        bool force = false;
    };

    // A plain hide never closes the main ring under an open collection ring.
    static Decision decide(const Request& request);

    // The close button acts only 0.75 s after the fade-in finished; before the first
    // fade-in has finished it does nothing.
    static bool closeButtonMayHide(
        std::optional<Clock::time_point> menuShownTimestamp, Clock::time_point now);

    static constexpr std::chrono::milliseconds kCloseButtonDelay { 750 };
};
