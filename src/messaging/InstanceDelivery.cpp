#include "messaging/InstanceDelivery.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

namespace {
constexpr int kRetryMs = 50;
// An answer is a word; more means the other end speaks something else.
constexpr qsizetype kMaxAnswerLength = 64;

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

void InstanceDelivery::deliver(const QString& socketPath, const QList<QByteArray>& lines,
    std::chrono::milliseconds timeout, Done done)
{
    QByteArray message;
    for (const QByteArray& line : lines)
        message += QByteArray(line).replace('\n', ' ') + '\n';
    message += '\n';
    auto* delivery = new InstanceDelivery(socketPath, std::move(message), timeout, std::move(done));
    QTimer::singleShot(0, delivery, &InstanceDelivery::attempt);
}

InstanceDelivery::InstanceDelivery(
    const QString& socketPath, QByteArray message, std::chrono::milliseconds timeout, Done done)
    : m_socketPath(socketPath)
    , m_message(std::move(message))
    , m_deadline(timeout)
    , m_done(std::move(done))
{
    QTimer::singleShot(timeout, this, [this] {
        finish(false, m_lastError.isEmpty() ? QStringLiteral("no answer in time") : m_lastError);
    });
}

void InstanceDelivery::attempt()
{
    if (m_finished)
        return;
    closeSocket();
    m_written = 0;
    m_answer.clear();
    const QByteArray name = QFile::encodeName(m_socketPath);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address.sun_path))
        return finish(false, QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    m_fd = FileDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!m_fd.isValid())
        return finish(false, errnoText());
    // A Unix-domain connect completes or fails at once; EAGAIN means the queue is full.
    if (::connect(m_fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return retryLater(errnoText());
    m_readNotifier = new QSocketNotifier(m_fd.get(), QSocketNotifier::Read, this);
    m_writeNotifier = new QSocketNotifier(m_fd.get(), QSocketNotifier::Write, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &InstanceDelivery::readAnswer);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &InstanceDelivery::writeMore);
}

void InstanceDelivery::retryLater(const QString& error)
{
    closeSocket();
    m_lastError = error;
    if (m_deadline.remainingTime() <= kRetryMs)
        return finish(false, error);
    QTimer::singleShot(kRetryMs, this, &InstanceDelivery::attempt);
}

void InstanceDelivery::writeMore()
{
    while (m_written < m_message.size()) {
        const ssize_t sent = ::send(m_fd.get(), m_message.constData() + m_written,
            size_t(m_message.size() - m_written), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            // Closed unserved, as a busy instance does: the answer tells nothing more.
            return retryLater(errnoText());
        }
        m_written += sent;
    }
    m_writeNotifier->setEnabled(false);
}

void InstanceDelivery::readAnswer()
{
    char buffer[kMaxAnswerLength];
    const ssize_t got = ::recv(m_fd.get(), buffer, sizeof(buffer), 0);
    if (got < 0) {
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            retryLater(errnoText());
        return;
    }
    if (got == 0)
        return retryLater(QStringLiteral("the running instance closed the connection unserved"));
    m_answer.append(buffer, got);
    const qsizetype end = m_answer.indexOf('\n');
    if (end < 0) {
        if (m_answer.size() > kMaxAnswerLength)
            finish(false, QStringLiteral("an answer that is not one"));
        return;
    }
    const QByteArray answer = m_answer.left(end).trimmed();
    if (answer == "ok")
        finish(true, {});
    else
        finish(false, QStringLiteral("the running instance refused it"));
}

void InstanceDelivery::closeSocket()
{
    // Possibly called from one of them: they go once it has returned.
    for (QSocketNotifier* notifier : { m_readNotifier, m_writeNotifier }) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    m_readNotifier = nullptr;
    m_writeNotifier = nullptr;
    m_fd.reset();
}

void InstanceDelivery::finish(bool confirmed, const QString& error)
{
    if (m_finished)
        return;
    m_finished = true;
    closeSocket();
    if (m_done)
        m_done(confirmed, error);
    deleteLater();
}
