#pragma once

#include "platform/LauncherTrust.h"

#include <QSet>

// Every launcher is trusted unless a test names it untrusted.
class FakeLauncherTrust : public LauncherTrust
{
public:
    bool isTrusted(const QString& desktopEntryPath) const override
    {
        return !untrusted.contains(desktopEntryPath);
    }

    QSet<QString> untrusted;
};
