#include "platform/linux/FreedesktopNotices.h"

#include "foundation/Log.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kServerDecidesTimeout = -1;

} // namespace

FreedesktopNotices::FreedesktopNotices(Fallback fallback)
    : m_fallback(std::move(fallback))
{ }

void FreedesktopNotices::tell(const QString& summary, const QString& reason)
{
    ORVEX_WARN() << summary << ":" << reason;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (m_fallback)
            m_fallback(summary, reason);
        return;
    }
    QDBusMessage notify = QDBusMessage::createMethodCall(kService, kPath, kService, "Notify");
    // A service that is not running yet is started by the bus for the call.
    notify << QStringLiteral("Orvex") << uint(0) << QStringLiteral("orvex") << summary << reason
           << QStringList() << QVariantMap { { "desktop-entry", "app.orvex.Orvex" } }
           << kServerDecidesTimeout;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(notify));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [fallback = m_fallback, summary, reason](QDBusPendingCallWatcher* call) {
            const QDBusPendingReply<uint> reply = *call;
            if (reply.isError()) {
                ORVEX_LOG() << "no notification service:" << reply.error().message();
                if (fallback)
                    fallback(summary, reason);
            }
            call->deleteLater();
        });
}
