#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

// One request of a desktop portal: the method call answers at once with a request object,
// the outcome comes later as that object's Response signal. The request listens on the path
// the portal will use before the call is made, so no answer is missed; it gives up after
// timeoutMs (never, when 0) and deletes itself once it is done.
class PortalRequest : public QObject
{
    Q_OBJECT
public:
    // The portal's responses.
    static constexpr uint kSuccess = 0;
    static constexpr uint kCancelled = 1;

    PortalRequest(QDBusConnection bus, QObject* parent = nullptr);

    // The token to pass as "handle_token" in the call's options.
    QString token() const { return m_token; }
    // Sends call, whose options carry token(), and waits for its Response.
    void send(const QDBusMessage& call, int timeoutMs);

Q_SIGNALS:
    void answered(uint response, const QVariantMap& results);
    // The call failed, or no answer came in time; why, for the log.
    void failed(const QString& reason);

private Q_SLOTS:
    void response(uint response, const QVariantMap& results);

private:
    void listenOn(const QString& path);
    void finish();

    QDBusConnection m_bus;
    QString m_token;
    QString m_path;
    QTimer m_timeout;
    bool m_done = false;
};
