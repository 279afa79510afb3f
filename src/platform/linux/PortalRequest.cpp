#include "platform/linux/PortalRequest.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <utility>

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

} // namespace

PortalRequest::PortalRequest(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{
    static uint s_counter = 0;
    m_token = QStringLiteral("orvex%1").arg(++s_counter);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (m_done)
            return;
        Q_EMIT failed(QStringLiteral("the portal did not answer"));
        finish();
    });
}

void PortalRequest::send(const QDBusMessage& call, int timeoutMs)
{
    // The request object's path is made of the caller's unique name and the token.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    listenOn(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, m_token));
    if (timeoutMs > 0)
        m_timeout.start(timeoutMs);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> handle = *watcher;
        if (m_done)
            return;
        if (handle.isError()) {
            Q_EMIT failed(handle.error().message());
            finish();
        } else if (handle.value().path() != m_path) {
            // Portals before the path was fixed chose their own.
            listenOn(handle.value().path());
        }
    });
}

void PortalRequest::listenOn(const QString& path)
{
    if (!m_path.isEmpty())
        m_bus.disconnect(kPortalService, m_path, kRequestInterface, QStringLiteral("Response"),
            this, SLOT(response(uint, QVariantMap)));
    m_path = path;
    m_bus.connect(kPortalService, m_path, kRequestInterface, QStringLiteral("Response"), this,
        SLOT(response(uint, QVariantMap)));
}

void PortalRequest::response(uint response, const QVariantMap& results)
{
    if (m_done)
        return;
    Q_EMIT answered(response, results);
    finish();
}

void PortalRequest::finish()
{
    if (std::exchange(m_done, true))
        return;
    m_timeout.stop();
    m_bus.disconnect(kPortalService, m_path, kRequestInterface, QStringLiteral("Response"), this,
        SLOT(response(uint, QVariantMap)));
    deleteLater();
}
