#pragma once

#include "platform/LauncherTrust.h"

// The rule GNOME's and Xfce's file managers apply: in an XDG application directory, or
// executable by the user and, when GIO keeps file metadata here (gvfs), with
// "metadata::trusted" set.
class GioLauncherTrust : public LauncherTrust
{
public:
    bool isTrusted(const QString& desktopEntryPath) const override;
};
