#pragma once

#include "platform/PlatformService.h"

class QWindow;

// Puts a window on every virtual desktop, as launchers and panels are.
class WindowDesktops : public PlatformService<WindowDesktops>
{
public:
    virtual ~WindowDesktops() = default;

    virtual void showOnAllDesktops(QWindow* window) = 0;
};
