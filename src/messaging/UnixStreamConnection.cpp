#include "messaging/UnixStreamConnection.h"

#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <sys/socket.h>

namespace {

// Read at a time, so that a peer sending without pause cannot fill memory before the reader
// has looked at what came.
constexpr size_t kChunkSize = 64 * 1024;

} // namespace

UnixStreamConnection::UnixStreamConnection(
    FileDescriptor socket, qint64 peerProcessId, QObject* parent)
    : QObject(parent)
    , m_fd(std::move(socket))
    , m_peerProcessId(peerProcessId)
    , m_readNotifier(new QSocketNotifier(m_fd.get(), QSocketNotifier::Read, this))
    , m_writeNotifier(new QSocketNotifier(m_fd.get(), QSocketNotifier::Write, this))
{
    m_writeNotifier->setEnabled(false);
    connect(
        m_readNotifier, &QSocketNotifier::activated, this, &UnixStreamConnection::readAvailable);
    connect(
        m_writeNotifier, &QSocketNotifier::activated, this, &UnixStreamConnection::writePending);
}

UnixStreamConnection::~UnixStreamConnection()
{
    // As children, the notifiers outlive m_fd during destruction, so they are switched off while
    // the descriptor is still open.
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
}

bool UnixStreamConnection::canReadLine() const
{
    // Resumes where the last search ended. After "ab" m_searched is 2; once "c\n" arrives the
    // search starts there and stores 3, which readLine uses as the line's end.
    const qsizetype end = m_input.indexOf('\n', m_searched);
    m_searched = end < 0 ? m_input.size() : end;
    return end >= 0;
}

QByteArray UnixStreamConnection::readLine()
{
    if (!canReadLine())
        return {};
    const QByteArray line = m_input.first(m_searched + 1);
    m_input.remove(0, m_searched + 1);
    m_searched = 0;
    return line;
}

void UnixStreamConnection::write(const QByteArray& bytes)
{
    if (!isOpen() || m_closing)
        return;
    m_output += bytes;
    writePending();
}

void UnixStreamConnection::disconnectFromPeer()
{
    if (!isOpen())
        return;
    // From here on write ignores new data, and writePending closes the socket when m_output has
    // drained.
    m_closing = true;
    if (m_output.isEmpty())
        closeNow();
}

void UnixStreamConnection::abort()
{
    m_output.clear();
    closeNow();
}

void UnixStreamConnection::readAvailable()
{
    char chunk[kChunkSize];
    const ssize_t n = ::recv(m_fd.get(), chunk, sizeof(chunk), 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (n <= 0) {
        closeNow();
        return;
    }
    m_input.append(chunk, n);
    Q_EMIT readyRead();
}

void UnixStreamConnection::writePending()
{
    while (!m_output.isEmpty()) {
        const ssize_t n
            = ::send(m_fd.get(), m_output.constData(), size_t(m_output.size()), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            m_writeNotifier->setEnabled(true);
            return;
        }
        if (n < 0) {
            abort();
            return;
        }
        m_output.remove(0, n);
    }
    m_writeNotifier->setEnabled(false);
    if (m_closing)
        closeNow();
}

void UnixStreamConnection::closeNow()
{
    if (!isOpen())
        return;
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    // Closed before the signal goes out, so a slot sees isOpen() false and a nested abort returns
    // without a second signal.
    m_fd.reset();
    Q_EMIT disconnected();
}
