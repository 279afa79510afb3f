#pragma once

#include "platform/PlatformService.h"

#include <QObject>

// Whether a compositing manager runs on the display, and when that changes. Windows that
// need per-pixel alpha fall back to a shape mask without one.
class CompositorWatch : public QObject, public PlatformService<CompositorWatch>
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isCompositing() const = 0;

Q_SIGNALS:
    void compositingChanged(bool compositing);
};
