#pragma once

#include "platform/PlatformService.h"

class QWindow;

// Puts a window the toolkit has shown on the display and takes it off again, without the
// toolkit's showing and hiding: those set up the window for a window manager and wait for
// the display each time, which a popup shown at every keystroke need not pay again.
class WindowMapping : public PlatformService<WindowMapping>
{
public:
    virtual ~WindowMapping() = default;

    virtual void map(QWindow* window) = 0;
    virtual void unmap(QWindow* window) = 0;
    // Sends at once what the toolkit has asked of the display for its windows. The toolkit
    // sends its requests when events come in, so changes made from a timer alone (the steps
    // of an opacity fade) would otherwise wait for the next event.
    virtual void flush() { }
};
