#pragma once

#include "platform/PlatformService.h"

#include <QList>
#include <QRect>

// The attached screens.
class Screens : public PlatformService<Screens>
{
public:
    virtual ~Screens() = default;
    // Every screen's full frame (panels included) in Qt global coordinates, in Qt's order.
    virtual QList<QRect> frames() const = 0;
    // The primary screen's full frame; empty without any screen.
    virtual QRect mainFrame() const = 0;
};
