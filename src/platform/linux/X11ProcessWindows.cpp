#include "platform/linux/X11ProcessWindows.h"

#include "platform/linux/X11ClientList.h"

X11ProcessWindows::X11ProcessWindows(X11ClientList* clients)
    : m_clients(clients)
{ }

bool X11ProcessWindows::isAvailable() const
{
    return m_clients->isConnected();
}

QList<quint32> X11ProcessWindows::windowsOfProcess(qint64 pid) const
{
    QList<quint32> windows;
    // Unknown processes have pid 0, so asking for 0 gives the windows without a known process.
    for (const X11ClientList::Client& client : m_clients->clients()) {
        if (client.pid == pid)
            windows.append(client.window);
    }
    return windows;
}

QList<qint64> X11ProcessWindows::desktopShellProcesses() const
{
    return m_clients->desktopShellProcesses();
}

bool X11ProcessWindows::windowManagerClosesWindows() const
{
    return m_clients->windowManagerClosesWindows();
}

bool X11ProcessWindows::askClientToClose(quint32 window)
{
    return m_clients->askClientToClose(window);
}

bool X11ProcessWindows::closeWindow(quint32 window)
{
    return m_clients->closeWindow(window);
}
