#pragma once

#include "platform/WindowDesktops.h"

// Puts a window on every desktop through _NET_WM_DESKTOP (0xFFFFFFFF): set on the window
// for the window manager to read when it maps it, and asked of the window manager directly
// when the window is already shown.
class X11WindowDesktops : public WindowDesktops
{
public:
    void showOnAllDesktops(QWindow* window) override;
};
