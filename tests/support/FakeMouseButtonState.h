#pragma once

#include "platform/MouseButtonState.h"

// Buttons held on the desktop, as a test says.
class FakeMouseButtonState : public MouseButtonState
{
public:
    Qt::MouseButtons pressedMouseButtons() const override { return buttons; }

    Qt::MouseButtons buttons = Qt::NoButton;
};
