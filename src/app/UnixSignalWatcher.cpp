/*
 * Carries termination signals out of the signal handler and into the Qt event loop. onSignal
 * writes the signal number as one byte to a socket pair, the notifier wakes on the other end, and
 * readSignals emits signalReceived for each byte. The write end is a process-wide static, so a
 * second instance stays inactive while one is watching.
 */
#include "app/UnixSignalWatcher.h"

#include "foundation/Log.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = { SIGTERM, SIGINT, SIGHUP };
int s_writeFd = -1;

void onSignal(int signalNumber)
{
    // write() may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t n = ::write(s_writeFd, &byte, 1);
    errno = saved;
}

} // namespace

UnixSignalWatcher::UnixSignalWatcher(QObject* parent)
    : QObject(parent)
{
    if (s_writeFd >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_fds) != 0) {
        ORVEX_WARN() << "cannot watch for termination signals";
        return;
    }
    ::fcntl(m_fds[0], F_SETFL, O_NONBLOCK);
    ::fcntl(m_fds[1], F_SETFL, O_NONBLOCK);
    s_writeFd = m_fds[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_fds[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &UnixSignalWatcher::readSignals);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

UnixSignalWatcher::~UnixSignalWatcher()
{
    if (!m_notifier)
        return;
    // Handlers go first: a signal after the close would be written to a dead or reused descriptor.
    for (const int s : kSignals)
        ::signal(s, SIG_DFL);
    m_notifier.reset();
    s_writeFd = -1;
    ::close(m_fds[0]);
    ::close(m_fds[1]);
}

void UnixSignalWatcher::readSignals()
{
    unsigned char byte = 0;
    // Non-blocking, so the loop ends once the socket is drained.
    while (::read(m_fds[0], &byte, 1) == 1)
        Q_EMIT signalReceived(byte);
}
