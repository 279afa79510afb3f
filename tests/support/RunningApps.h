#pragma once

#include "platform/RunningApplication.h"

#include <QString>

// A running application as the fake workspace reports it; an empty desktop entry path or
// executable path is one it has none of.
inline RunningApplication runningApp(qint64 pid, const QString& name,
    const QString& desktopEntryPath = {}, const QString& executablePath = {})
{
    RunningApplication app(pid);
    app.setDisplayName(name);
    app.setDesktopEntryPath(desktopEntryPath);
    app.setExecutablePath(executablePath);
    return app;
}
