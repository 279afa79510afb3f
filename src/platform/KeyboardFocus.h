#pragma once

#include "platform/PlatformService.h"

class QWindow;

// Gives one of the program's windows the keyboard although another application is in front,
// as a launcher popping up on a global shortcut must. The window manager must not refuse it.
class KeyboardFocus : public PlatformService<KeyboardFocus>
{
public:
    virtual ~KeyboardFocus() = default;
    // May act once the window is mapped; a window hidden again before that is left alone.
    virtual void takeFocus(QWindow* window) = 0;
};
