#pragma once

#include "platform/PlatformService.h"

#include <QString>

// Whether a desktop entry may be run as a launcher. Desktops do not run one that lies in any
// folder (a download, a mail attachment) just because it names a command: only entries in the
// application directories, and others the user marked as programs to run.
class LauncherTrust : public PlatformService<LauncherTrust>
{
public:
    virtual ~LauncherTrust() = default;
    // True for an entry in an XDG application directory, or one the user made executable
    // (and trusted, where the file manager keeps that mark).
    virtual bool isTrusted(const QString& desktopEntryPath) const = 0;
};
