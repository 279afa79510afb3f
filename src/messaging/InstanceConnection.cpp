#include "messaging/InstanceConnection.h"

#include "foundation/Log.h"
#include "messaging/IncomingUrlPolicy.h"
#include "messaging/UnixStreamConnection.h"

#include <QPointer>

InstanceConnection::InstanceConnection(
    std::unique_ptr<UnixStreamConnection> socket, UrlHandler handler, QObject* parent)
    : QObject(parent)
    , m_socket(socket.release())
    , m_handler(std::move(handler))
    , m_rate(IncomingUrlPolicy::kMaxUrlsPerSecond)
{
    m_socket->setParent(this);
    m_clock.start();
    m_lineTimer.setSingleShot(true);
    m_lineTimer.start(kLineTimeoutMs);
    connect(&m_lineTimer, &QTimer::timeout, this,
        [this] { drop(QStringLiteral("no full line within %1 s").arg(kLineTimeoutMs / 1000)); });
    m_lifetimeTimer.setSingleShot(true);
    m_lifetimeTimer.start(kLifetimeMs);
    connect(&m_lifetimeTimer, &QTimer::timeout, this,
        [this] { drop(QStringLiteral("still open after %1 s").arg(kLifetimeMs / 1000)); });
    connect(m_socket, &UnixStreamConnection::disconnected, this, &QObject::deleteLater);
    connect(m_socket, &UnixStreamConnection::readyRead, this, &InstanceConnection::readLines);
}

void InstanceConnection::readLines()
{
    QPointer<InstanceConnection> alive(this);
    while (m_socket->canReadLine()) {
        const QByteArray line = m_socket->readLine().chopped(1);
        if (line.isEmpty()) {
            m_lineTimer.stop();
            m_socket->write(m_refusedAny ? "refused\n" : "ok\n");
            m_socket->disconnectFromPeer();
            return;
        }
        // Its end may come in the same read as the byte past the limit.
        if (line.size() > IncomingUrlPolicy::kMaxUrlLength) {
            drop(QStringLiteral("a line longer than any URL"));
            return;
        }
        const QString url = QString::fromUtf8(line);
        if (!m_rate.admit(m_clock.elapsed())) {
            m_refusedAny = true;
            IncomingUrlPolicy::logRefusal(url,
                QStringLiteral("more than %1 URLs a second from one process")
                    .arg(IncomingUrlPolicy::kMaxUrlsPerSecond));
            continue;
        }
        // Only what is taken buys time: refused lines do not keep a connection open.
        m_lineTimer.start(kLineTimeoutMs);
        m_handler(url);
        if (!alive)
            return;
    }
    // Escaped URLs are ASCII: a byte a character.
    if (m_socket->bytesAvailable() > IncomingUrlPolicy::kMaxUrlLength)
        drop(QStringLiteral("a line longer than any URL"));
}

void InstanceConnection::evict()
{
    drop(QStringLiteral("making room for a newer connection"));
}

void InstanceConnection::drop(const QString& reason)
{
    m_lineTimer.stop();
    m_lifetimeTimer.stop();
    Q_EMIT misbehaved(reason);
    disconnect(m_socket, nullptr, this, nullptr);
    m_socket->abort();
    deleteLater();
}
