#pragma once

#include "messaging/UrlRateLimit.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class UnixStreamConnection;

// One other orvex process handing URLs over the single-instance socket: one URL a line, an
// empty line to end, answered "ok" (or "refused" when a URL was turned away). A connection
// that sends no URL it may take for a few seconds, a line past the longest URL, or one still
// open after its lifetime is dropped; URLs past a few a second are refused. It deletes itself
// once the socket is done.
class InstanceConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLineTimeoutMs = 3000;
    // No hand-off takes this long: the longest URL goes over a local socket in milliseconds.
    static constexpr int kLifetimeMs = 10000;

    using UrlHandler = std::function<void(const QString& urlString)>;
    // Takes over socket (it becomes a child).
    InstanceConnection(std::unique_ptr<UnixStreamConnection> socket, UrlHandler handler,
        QObject* parent = nullptr);

    // Milliseconds since it was accepted.
    qint64 age() const { return m_clock.elapsed(); }
    // Closes it unanswered, to make room for a newer one.
    void evict();

Q_SIGNALS:
    // Dropped for sending nothing, a line too long or URLs too fast; why, for the log.
    void misbehaved(const QString& reason);

private:
    void readLines();
    void drop(const QString& reason);

    UnixStreamConnection* m_socket;
    UrlHandler m_handler;
    QTimer m_lineTimer;
    QTimer m_lifetimeTimer;
    QElapsedTimer m_clock;
    UrlRateLimit m_rate;
    bool m_refusedAny = false;
};
