/*
 * Ends a process on request, in two stages: a series of refusals, then the mildest means that
 * applies. The refusals come first, so nothing is sent to a process that fails one. The outcome
 * tells what was asked of the process, not whether it has ended.
 */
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
    // A process that does not exist makes stat fail, so it is refused like one of another user.
    return ::stat(path.constData(), &info) == 0 && info.st_uid == ::getuid();
}

ProcessTerminator::Outcome ProcessTerminator::terminate(qint64 pid)
{
    const auto refuse = [pid](const char* reason) {
        ORVEX_WARN() << "not quitting process" << pid << ":" << reason;
        return Outcome::Refused;
    };
    // Also keeps kill() from getting 0 or a negative number, which would address whole process
    // groups.
    if (pid <= 1)
        return refuse("not a process one may quit");
    if (pid == QCoreApplication::applicationPid())
        return refuse("it is the toolkit");
    if (m_orvexProcessId && pid == m_orvexProcessId())
        return refuse("it is orvex");
    if (!isOwnProcess(pid))
        return refuse("no process of this user");

    ProcessWindows* windows = ProcessWindows::instance();
    // When windows cannot be listed, the process is treated as having none and gets SIGTERM.
    const QList<quint32> shown
        = windows->isAvailable() ? windows->windowsOfProcess(pid) : QList<quint32>();
    if (!shown.isEmpty()) {
        int asked = 0;
        for (const quint32 window : shown)
            asked += windows->closeWindow(window) ? 1 : 0;
        ORVEX_LOG() << "asked" << asked << "of the" << shown.size() << "windows of process" << pid
                    << "to close";
        // One window that could be asked is enough. If none could, the result is Failed, with no
        // fallback to SIGTERM.
        return asked > 0 ? Outcome::WindowsAsked : Outcome::Failed;
    }
    if (::kill(pid_t(pid), SIGTERM) != 0) {
        ORVEX_WARN() << "cannot send SIGTERM to process" << pid;
        return Outcome::Failed;
    }
    ORVEX_LOG() << "process" << pid << "has no window: sent it SIGTERM";
    return Outcome::Signalled;
}
