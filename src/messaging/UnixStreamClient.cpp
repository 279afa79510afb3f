/*
 * Runs a blocking exchange over a non-blocking socket: send and recv are tried first, and only
 * when they would block does waitFor poll until the deadline. connectTo must succeed before write
 * or readLine can do anything. A hard socket error or the peer's close drops the descriptor, while
 * a timeout keeps the connection open, with any partial line still in m_input.
 */
#include "messaging/UnixStreamClient.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

bool UnixStreamClient::fail(const QString& error)
{
    m_error = error;
    return false;
}

bool UnixStreamClient::failWithErrno()
{
    return fail(QString::fromLocal8Bit(std::strerror(errno)));
}

bool UnixStreamClient::connectTo(const QString& path)
{
    // Bytes left from an earlier connection would otherwise be read as the first line of this one.
    m_fd.reset();
    m_input.clear();
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The name must be shorter than sun_path, so that the zeroed address still ends it with a zero
    // byte.
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return fail(QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.isValid())
        return failWithErrno();
    // A Unix-domain connect completes or fails at once; EAGAIN means the queue is full.
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return failWithErrno();
    m_fd = std::move(fd);
    return true;
}

bool UnixStreamClient::isConnected() const
{
    if (!m_fd.isValid())
        return false;
    pollfd p = { m_fd.get(), POLLIN | POLLRDHUP, 0 };
    // A zero timeout looks at the present state without waiting. POLLRDHUP tells of a peer that
    // has shut its sending side even while unread data remains.
    return ::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLHUP | POLLRDHUP | POLLERR));
}

bool UnixStreamClient::waitFor(short events, QDeadlineTimer deadline)
{
    for (;;) {
        pollfd p = { m_fd.get(), events, 0 };
        // Worked out afresh each round, so a signal that interrupts poll does not restart the full
        // wait. A passed deadline gives 0, which still checks readiness once.
        const int timeoutMs
            = deadline.isForever() ? -1 : int(qMax<qint64>(0, deadline.remainingTime()));
        const int ready = ::poll(&p, 1, timeoutMs);
        // An error or hang-up also counts as ready; the caller's next send or recv then reports
        // it.
        if (ready > 0)
            return true;
        if (ready == 0)
            return fail(QStringLiteral("no answer in time"));
        if (errno != EINTR)
            return failWithErrno();
    }
}

bool UnixStreamClient::write(const QByteArray& bytes, QDeadlineTimer deadline)
{
    if (!m_fd.isValid())
        return fail(QStringLiteral("not connected"));
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // A send may take only part of the bytes; the rest is offered again from sent.
        // MSG_NOSIGNAL turns a vanished peer into an EPIPE error instead of a SIGPIPE that could
        // end the process.
        const ssize_t n = ::send(
            m_fd.get(), bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n >= 0) {
            sent += n;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!waitFor(POLLOUT, deadline))
                return false;
        } else if (errno != EINTR) {
            failWithErrno();
            m_fd.reset();
            return false;
        }
    }
    return true;
}

std::optional<QByteArray> UnixStreamClient::readLine(QDeadlineTimer deadline)
{
    if (!m_fd.isValid()) {
        fail(QStringLiteral("not connected"));
        return std::nullopt;
    }
    for (;;) {
        // One recv may bring part of a line or several lines, so what follows the newline stays in
        // m_input for the next call.
        const qsizetype end = m_input.indexOf('\n');
        if (end >= 0) {
            const QByteArray line = m_input.first(end);
            m_input.remove(0, end + 1);
            return line;
        }
        char chunk[4096];
        const ssize_t n = ::recv(m_fd.get(), chunk, sizeof(chunk), 0);
        if (n > 0) {
            m_input.append(chunk, n);
        } else if (n == 0) {
            fail(QStringLiteral("closed without an answer"));
            m_fd.reset();
            return std::nullopt;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!waitFor(POLLIN, deadline))
                return std::nullopt;
        } else if (errno != EINTR) {
            failWithErrno();
            m_fd.reset();
            return std::nullopt;
        }
    }
}
