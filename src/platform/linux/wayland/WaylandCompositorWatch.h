#pragma once

#include "platform/CompositorWatch.h"

// A Wayland compositor composites every surface, XWayland's windows included: per-pixel alpha
// always works.
class WaylandCompositorWatch : public CompositorWatch
{
    Q_OBJECT
public:
    using CompositorWatch::CompositorWatch;

    bool isCompositing() const override { return true; }
};
