/*
 * Decides from the passed values alone, keeping no state, whether a hide request goes through and
 * whether the pointer counts as over the ring.
 */
#include "controllers/RingHidePolicy.h"

RingHidePolicy::Decision RingHidePolicy::decide(const Request& request)
{
    if (!request.canClose)
        return Decision::Refuse;
    if (!request.collectionOpen)
        return Decision::Hide;
    if (!request.collectionCanClose || !request.force)
        return Decision::Refuse;
    return Decision::CloseCollectionAndHide;
}

bool RingHidePolicy::closeButtonMayHide(
    std::optional<Clock::time_point> menuShownTimestamp, Clock::time_point now)
{
    // No timestamp gives false, and so does exactly 750 ms: the comparison is strict.
    return menuShownTimestamp && now - *menuShownTimestamp > kCloseButtonDelay;
}

bool RingHidePolicy::mouseHoveringOverMenu(const Hover& hover)
{
    if (hover.menuHoldsRing)
        return true;
    if (hover.collectionOpen)
        return hover.pointerInWindow || hover.overCollection;
    return hover.popoverShown || hover.pointerInWindow;
}
