#pragma once

#include "platform/WindowShape.h"

// The bounding shape of the X window (SHAPE extension), which also bounds its input.
class X11WindowShape : public WindowShape
{
public:
    bool canCut() const override;
    void setEllipse(QWindow* window, const QRect& bounds) override;
    void clear(QWindow* window) override;
};
