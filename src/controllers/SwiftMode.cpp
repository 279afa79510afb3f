/*
 * Decides whether a hover opens an item: the vetoes come first, and modes other than 1 and 2 open
 * nothing.
 */
#include "controllers/SwiftMode.h"

bool SwiftMode::shouldOpen(const Hover& hover)
{
    if (hover.mouseButtonPressed || !hover.ringVisible
        || hover.position == hover.lastSwiftItemIndex)
        return false;
    if (hover.swiftMode == 1)
        return true;
    return hover.swiftMode == 2 && hover.itemRunning && !hover.itemIsCollection;
}
