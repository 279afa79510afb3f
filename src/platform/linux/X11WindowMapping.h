#pragma once

#include "platform/WindowMapping.h"

// Maps the X window itself, on top of its siblings, and unmaps it. Meant for windows the
// window manager does not manage, which need no withdrawal protocol.
class X11WindowMapping : public WindowMapping
{
public:
    void map(QWindow* window) override;
    void unmap(QWindow* window) override;
    void flush() override;
};
