#pragma once

#include "platform/PlatformService.h"

class QRect;
class QWindow;

// Cuts a window's outline on the display itself, without the toolkit's widget mask: a
// masked widget is painted through the mask region, which costs a round window a few
// milliseconds at every showing.
class WindowShape : public PlatformService<WindowShape>
{
public:
    virtual ~WindowShape() = default;

    // Whether the display can cut windows at all; where it cannot, callers mask the widget.
    virtual bool canCut() const = 0;

    // The window shows, and takes the pointer, only inside the ellipse in `bounds`
    // (window coordinates, device-independent pixels).
    virtual void setEllipse(QWindow* window, const QRect& bounds) = 0;
    // The whole rectangle again.
    virtual void clear(QWindow* window) = 0;
};
