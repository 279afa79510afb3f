#include "controllers/RingKeyHandler.h"

#include "foundation/NotFound.h"

#include <Qt>

bool RingKeyHandler::highlightsNothing(const Press& press)
{
    // A stale highlight beyond the list counts as none, so the first key always lands on 0.
    const qint64 p = press.highlightedPosition;
    return p == kNotFound || p < 0 || p >= press.itemCount;
}

RingKeyHandler::Result RingKeyHandler::handle(const Press& press, Clock::time_point now)
{
    if (!press.inRingWindow || press.mouseButtonPressed)
        return { Action::PassOn };
    // Escape hides a ring with no items as well; the other keys have nothing to act on.
    if (press.virtualKey == kEscape)
        return { Action::Hide };
    if (press.itemCount <= 0)
        return { Action::PassOn };
    if (m_ring == RingRole::Kind::Collection && highlightsNothing(press))
        return { Action::Highlight, 0 };
    if (m_keydownDate && now - *m_keydownDate <= kDamping)
        return { Action::Consume };
    m_keydownDate = now;

    const qint64 p = press.highlightedPosition;
    if (highlightsNothing(press))
        return { Action::Highlight, 0 };

    switch (press.virtualKey) {
    case kLeftArrow:
        return { Action::Highlight, p == 0 ? press.itemCount - 1 : p - 1 };
    case kRightArrow:
        return { Action::Highlight, p + 1 >= press.itemCount ? 0 : p + 1 };
    case kReturn:
        return { Action::Open, p };
    default:
        return { Action::Consume };
    }
}

int RingKeyHandler::virtualKeyFor(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Escape:
        return kEscape;
    case Qt::Key_Return:
        return kReturn;
    case Qt::Key_Left:
        return kLeftArrow;
    case Qt::Key_Right:
        return kRightArrow;
    default:
        return -1;
    }
}
