#pragma once

#include "platform/PlatformService.h"

#include <QList>
#include <QtGlobal>

// The top-level windows a process shows on the desktop, and asking one of them to close.
class ProcessWindows : public PlatformService<ProcessWindows>
{
public:
    virtual ~ProcessWindows() = default;
    // False when windows cannot be known here (no display).
    virtual bool isAvailable() const = 0;
    virtual QList<quint32> windowsOfProcess(qint64 pid) const = 0;
    // The window manager's process and those of panels and the desktop's own windows.
    virtual QList<qint64> desktopShellProcesses() const = 0;
    // Asks the window manager to close the window as its close button does, so that the
    // application may ask to save first; false when the request could not be made.
    virtual bool closeWindow(quint32 window) = 0;
    // Whether a window manager runs that closes windows when asked (closeWindow works).
    virtual bool windowManagerClosesWindows() const = 0;
    // Asks the application itself to close the window, as a window manager does; false when
    // the window takes no such request.
    virtual bool askClientToClose(quint32 window) = 0;
};
