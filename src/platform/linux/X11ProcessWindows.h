#pragma once

#include "platform/ProcessWindows.h"

class X11ClientList;

// A process's windows from the window manager's client list (_NET_WM_PID, or the X server's
// own record of the client), closed with _NET_CLOSE_WINDOW.
class X11ProcessWindows : public ProcessWindows
{
public:
    // clients must outlive this.
    explicit X11ProcessWindows(X11ClientList* clients);

    bool isAvailable() const override;
    QList<quint32> windowsOfProcess(qint64 pid) const override;
    QList<qint64> desktopShellProcesses() const override;
    bool closeWindow(quint32 window) override;
    bool windowManagerClosesWindows() const override;
    bool askClientToClose(quint32 window) override;

private:
    X11ClientList* m_clients;
};
