#pragma once

#include "settings/SettingValues.h"

#include <QtGlobal>

// Swift mode: items open as soon as the pointer enters them; every item, or only running
// items that are not collections.
class SwiftMode
{
public:
    struct Hover
    {
        SwiftModeSetting swiftMode = SwiftModeSetting::Off;
        bool mouseButtonPressed = false;
        bool ringVisible = false;
        qint64 position = 0;
        qint64 lastSwiftItemIndex = -1;
        bool itemRunning = false;
        bool itemIsCollection = false;
    };

    // Fires once per item entered: the item last opened this way is not opened again
    // until another one was, so a collection or folder does not reopen under the pointer.
    static bool shouldOpen(const Hover& hover);

    // With all titles shown the cells show them themselves.
    static bool shouldDisplayTitle(TitleDisplay titleDisplay)
    {
        return titleDisplay == TitleDisplay::HoveredItem;
    }
};
