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

    // What the pointer is over when a hide request comes (a left button released anywhere).
    struct Hover
    {
        bool menuHoldsRing = false; // a context menu or its dialog is open, or just closed
        bool pointerInWindow = false; // the ring's square frame, corners included
        bool popoverShown = false; // a folder browser, or one closed by that very click
        bool collectionOpen = false;
        bool overCollection = false; // the collection ring's own answer
    };
    // The main ring counts an open collection ring and a shown folder browser as itself, so
    // that a click outside them closes only them. A collection ring answers for its frame and
    // its own browser.
    static bool mouseHoveringOverMenu(const Hover& hover);
    // A browser closes on the press of a click outside it; the release that follows still
    // counts as over the ring for this long.
    static constexpr std::chrono::milliseconds kPopoverCloseDelay { 500 };

    // The close button acts only 0.75 s after the fade-in finished; before the first
    // fade-in has finished it does nothing.
    static bool closeButtonMayHide(
        std::optional<Clock::time_point> menuShownTimestamp, Clock::time_point now);

    static constexpr std::chrono::milliseconds kCloseButtonDelay { 750 };
};
