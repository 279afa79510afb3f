#pragma once

#include "platform/PlatformService.h"

// Starting the program when the user logs in.
class LoginItems : public PlatformService<LoginItems>
{
public:
    virtual ~LoginItems() = default;
    // Answers false when the system refused the change.
    virtual bool setLaunchAtLogin(bool enabled) = 0;
};
