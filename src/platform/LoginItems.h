#pragma once

#include "platform/PlatformService.h"

#include <QString>

// Starting the program when the user logs in.
class LoginItems : public PlatformService<LoginItems>
{
public:
    virtual ~LoginItems() = default;
    // Answers false when the system refused the change.
    virtual bool setLaunchAtLogin(bool enabled) = 0;
    // Whether the program starts at login now, whoever turned it on or off (the desktop's own
    // startup-applications tool too).
    virtual bool launchesAtLogin() const = 0;
    // The program the login entry starts when it lies in a build tree, which a rebuild, a clean
    // or a move breaks; empty otherwise.
    virtual QString buildTreeProgram() const = 0;
};
