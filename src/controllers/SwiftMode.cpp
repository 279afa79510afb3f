#include "controllers/SwiftMode.h"

bool SwiftMode::shouldOpen(const Hover& hover)
{
    if (hover.mouseButtonPressed || !hover.ringVisible
        || hover.position == hover.lastSwiftItemIndex)
        return false;
    if (hover.swiftMode == SwiftModeSetting::AllItems)
        return true;
    return hover.swiftMode == SwiftModeSetting::RunningAppsOnly && hover.itemRunning
        && !hover.itemIsCollection;
}
