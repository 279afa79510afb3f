#pragma once

#include "platform/WindowMapping.h"

// Maps and unmaps the X window itself. Meant for windows the window manager does not
// manage, which need no withdrawal protocol.
class X11WindowMapping : public WindowMapping
{
public:
    void map(QWindow* window) override;
    void unmap(QWindow* window) override;
};
