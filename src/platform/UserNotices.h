#pragma once

#include "platform/PlatformService.h"

#include <QString>

// Tells the user of a failure they would not see otherwise: a link, file or application that
// could not be opened once the ring had closed.
class UserNotices : public PlatformService<UserNotices>
{
public:
    virtual ~UserNotices() = default;
    // summary: what failed, in a few words; reason: why, in words.
    virtual void tell(const QString& summary, const QString& reason) = 0;
};
