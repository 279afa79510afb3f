#pragma once

#include "platform/PlatformService.h"

#include <QString>

// Whether the program may watch the input its pointer triggers need. The caller logs
// "we're not trusted" with the reason and goes on; nothing depends on the answer, except
// what the settings window tells of the touchpad triggers.
class Accessibility : public PlatformService<Accessibility>
{
public:
    enum class TouchpadAccess {
        Readable,
        NotPermitted, // there are input devices the user may not read
        NoTouchpad,
    };

    virtual ~Accessibility() = default;
    // *reason tells why not when the answer is not Readable.
    virtual TouchpadAccess touchpadAccess(QString* reason = nullptr) const = 0;
    bool isTrusted(QString* reason = nullptr) const
    {
        return touchpadAccess(reason) == TouchpadAccess::Readable;
    }
};
