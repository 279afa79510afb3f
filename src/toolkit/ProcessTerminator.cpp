#include "toolkit/ProcessTerminator.h"

#include "foundation/Log.h"
#include "platform/ProcessWindows.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

ProcessTerminator::ProcessTerminator(std::function<qint64()> orvexProcessId)
    : m_orvexProcessId(std::move(orvexProcessId))
    , m_followUps(std::make_unique<QObject>())
{ }

ProcessTerminator::~ProcessTerminator() = default;

bool ProcessTerminator::hasEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // A zombie has ended; only its parent has not looked yet.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) == "Z";
}

void ProcessTerminator::followUp(qint64 pid, bool managed)
{
    QTimer::singleShot(kDirectAskAfter, m_followUps.get(), [this, pid, managed] {
        if (hasEnded(pid)) {
            ORVEX_LOG() << "process" << pid << "has ended";
            return;
        }
        // A manager may take the request and do nothing with it: the application is asked
        // itself, which it takes as from the manager.
        ProcessWindows* windows = ProcessWindows::instance();
        const QList<quint32> left = windows->windowsOfProcess(pid);
        int asked = 0;
        if (managed) {
            for (const quint32 window : left)
                asked += windows->askClientToClose(window) ? 1 : 0;
        }
        if (asked > 0)
            ORVEX_LOG() << "process" << pid << "still shows" << left.size() << "windows: asked"
                        << asked << "of them to close themselves";
        QTimer::singleShot(kGiveUpAfter, m_followUps.get(), [pid] {
            if (hasEnded(pid))
                ORVEX_LOG() << "process" << pid << "has ended";
            else
                ORVEX_WARN() << "process" << pid
                             << "still runs after it was asked to quit: it may be waiting for "
                                "the user, or it does not quit when its windows are closed";
        });
    });
}

bool ProcessTerminator::isOwnProcess(qint64 pid)
{
    // /proc/PID belongs to the process's real user.
    struct stat info = {};
    const QByteArray path = "/proc/" + QByteArray::number(pid);
    // A process that does not exist makes stat fail, so it is refused like one of another user.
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
        // Without a window manager that takes the request, the application is asked itself.
        const bool managed = windows->windowManagerClosesWindows();
        int asked = 0;
        for (const quint32 window : shown)
            asked += (managed ? windows->closeWindow(window) : windows->askClientToClose(window))
                ? 1
                : 0;
        if (asked == 0) {
            ORVEX_WARN() << "cannot ask the windows of process" << pid << "to close:"
                         << (managed ? "the X server refused the request"
                                     : "no window manager here closes windows, and they take "
                                       "no WM_DELETE_WINDOW");
            return Outcome::Failed;
        }
        ORVEX_LOG() << "asked" << asked << "of the" << shown.size() << "windows of process" << pid
                    << "to close"
                    << (managed ? "through the window manager"
                                : "themselves: no window manager here closes windows");
        followUp(pid, managed);
        return Outcome::WindowsAsked;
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
