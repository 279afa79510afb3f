#pragma once

#include <QtGlobal>

// Swift mode: items open as soon as the pointer enters them. 0 off, 1 every item,
// 2 only running items that are not collections.
class SwiftMode
{
public:
    struct Hover
    {
        int swiftMode = 0;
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

    // With "titleDisplay" 1 the cells show their titles themselves.
    static bool shouldDisplayTitle(int titleDisplay) { return titleDisplay == 0; }
};
