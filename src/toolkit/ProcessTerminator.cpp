#include "toolkit/ProcessTerminator.h"

#include "foundation/Log.h"
#include "platform/ProcessWindows.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

ProcessTerminator::ProcessTerminator(std::function<qint64()> orvexProcessId)
    : m_orvexProcessId(std::move(orvexProcessId))
{ }

bool ProcessTerminator::isOwnProcess(qint64 pid)
{
    // /proc/PID belongs to the process's real user.
    struct stat info = {};
    const QByteArray path = "/proc/" + QByteArray::number(pid);
    return ::stat(path.constData(), &info) == 0 && info.st_uid == ::getuid();
}

bool ProcessTerminator::isSessionCore(qint64 pid)
{
    QFile statFile(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!statFile.open(QIODevice::ReadOnly))
        return false;
    // "pid (comm) state ppid pgrp session ...": the name may hold spaces and parentheses.
    const QByteArray stat = statFile.readAll();
    const qsizetype open = stat.indexOf('(');
    const qsizetype close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() > 3 && fields.at(3).toLongLong() == pid)
        return true;
    const QByteArray name = stat.mid(open + 1, close - open - 1);
    static const char* const kCore[]
        = { "systemd", "dbus-daemon", "dbus-broker", "dbus-launch", "Xorg", "Xwayland", "Xvfb",
              "gnome-session-b", "gnome-session", "gnome-shell", "xfce4-session", "xfce4-panel",
              "xfdesktop", "ksmserver", "plasmashell", "kwin_x11", "kwin_wayland", "lxsession",
              "lxpanel", "mate-session", "mate-panel", "cinnamon-sessio", "cinnamon", "openbox",
              "xfwm4", "mutter", "i3", "marco", "metacity", "pipewire", "wireplumber", "pulseaudio",
              "ssh-agent", "gpg-agent", "at-spi-bus-laun", "at-spi2-registr", "xdg-desktop-por" };
    for (const char* core : kCore) {
        if (name == core)
            return true;
    }
    return false;
}

ProcessTerminator::Outcome ProcessTerminator::terminate(qint64 pid, bool application)
{
    const auto refuse = [pid](const char* reason) {
        ORVEX_WARN() << "not quitting process" << pid << ":" << reason;
        return Outcome::Refused;
    };
    if (pid <= 1)
        return refuse("not a process one may quit");
    if (pid == QCoreApplication::applicationPid())
        return refuse("it is the toolkit");
    if (m_orvexProcessId && pid == m_orvexProcessId())
        return refuse("it is orvex");
    if (!isOwnProcess(pid))
        return refuse("no process of this user");

    ProcessWindows* windows = ProcessWindows::instance();
    if (windows->isAvailable() && windows->desktopShellProcesses().contains(pid))
        return refuse("it runs the desktop (the window manager or a panel)");
    const QList<quint32> shown
        = windows->isAvailable() ? windows->windowsOfProcess(pid) : QList<quint32>();
    if (!shown.isEmpty()) {
        int asked = 0;
        for (const quint32 window : shown)
            asked += windows->closeWindow(window) ? 1 : 0;
        ORVEX_LOG() << "asked" << asked << "of the" << shown.size() << "windows of process" << pid
                    << "to close";
        return asked > 0 ? Outcome::WindowsAsked : Outcome::Failed;
    }
    // Asking a window to close leaves the choice to the application; a signal does not.
    if (!application)
        return refuse("it has no window, and orvex did not name it an application to quit");
    if (isSessionCore(pid))
        return refuse("it is part of the session");
    if (::kill(pid_t(pid), SIGTERM) != 0) {
        ORVEX_WARN() << "cannot send SIGTERM to process" << pid;
        return Outcome::Failed;
    }
    ORVEX_LOG() << "process" << pid << "has no window: sent it SIGTERM";
    return Outcome::Signalled;
}
