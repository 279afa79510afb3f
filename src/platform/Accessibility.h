#pragma once

#include "platform/PlatformService.h"

#include <QString>

// Whether the program may watch the input its pointer triggers need. The caller logs
// "we're not trusted" with the reason and goes on; nothing depends on the answer.
class Accessibility : public PlatformService<Accessibility>
{
public:
    virtual ~Accessibility() = default;
    // *reason tells why not when the answer is false.
    virtual bool isTrusted(QString* reason = nullptr) const = 0;
};
