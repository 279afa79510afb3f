#pragma once

#include "platform/PlatformService.h"

#include <Qt>

// The mouse buttons held down anywhere on the desktop at this moment, not only over the
// program's own windows.
class MouseButtonState : public PlatformService<MouseButtonState>
{
public:
    virtual ~MouseButtonState() = default;
    virtual Qt::MouseButtons pressedMouseButtons() const = 0;
};
