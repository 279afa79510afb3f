#pragma once

#include "platform/MouseButtonState.h"

// Asks the X server for the pointer's button mask.
class X11MouseButtonState : public MouseButtonState
{
public:
    Qt::MouseButtons pressedMouseButtons() const override;
};
