#include "app/SessionBusService.h"

#include "foundation/Log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <unistd.h>
#include <utility>

namespace {

const QString kBus = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");

// RequestName's flag and answer (the D-Bus specification).
constexpr uint kDoNotQueue = 4;
constexpr uint kPrimaryOwner = 1;
constexpr uint kAlreadyOwner = 4;

QDBusMessage busCall(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kBus, kBusPath, kBus, method);
    call.setArguments(arguments);
    return call;
}

} // namespace

SessionBusService::SessionBusService(std::function<void()> showRing, QObject* parent)
    : QObject(parent)
    , m_showRing(std::move(showRing))
    , m_bus(QString())
{ }

void SessionBusService::start(QDBusConnection bus)
{
    m_bus = bus;
    if (!m_bus.isConnected()) {
        ORVEX_LOG() << "no session bus (" + m_bus.lastError().message().trimmed()
                + "): orvex --show-ring still shows the ring";
        Q_EMIT nameRequestAnswered(false);
        return;
    }
    m_bus.registerObject(kObjectPath, this, QDBusConnection::ExportScriptableSlots);
    const QDBusPendingCall pending
        = m_bus.asyncCall(busCall(QStringLiteral("RequestName"), { kServiceName, kDoNotQueue }));
    auto* watcher = new QDBusPendingCallWatcher(pending, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        nameReplied(watcher->reply());
    });
}

void SessionBusService::nameReplied(const QDBusMessage& reply)
{
    const uint answer = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        ? reply.arguments().constFirst().toUInt()
        : 0;
    const bool owned = answer == kPrimaryOwner || answer == kAlreadyOwner;
    if (owned) {
        ORVEX_LOG() << "on the session bus as" << kServiceName;
    } else {
        const QString why = reply.type() == QDBusMessage::ErrorMessage
            ? reply.errorMessage()
            : QStringLiteral("another program owns it");
        ORVEX_LOG() << "cannot own" << kServiceName
                    << "on the session bus (" + why + "): orvex --show-ring still shows the ring";
    }
    Q_EMIT nameRequestAnswered(owned);
}

void SessionBusService::ShowRing()
{
    // Served once the bus has told whose call it is; the caller waits for the reply meanwhile.
    setDelayedReply(true);
    const QDBusMessage call = message();
    const QDBusPendingCall pending
        = m_bus.asyncCall(busCall(QStringLiteral("GetConnectionUnixUser"), { call.service() }));
    auto* watcher = new QDBusPendingCallWatcher(pending, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, call] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> uid = *watcher;
        if (uid.isError() || uid.value() != ::getuid()) {
            if (!std::exchange(m_refusalLogged, true))
                ORVEX_WARN() << "refused a request to show the ring from another user on the bus";
            m_bus.send(call.createErrorReply(
                QDBusError::AccessDenied, QStringLiteral("only its own user may ask orvex")));
            return;
        }
        ORVEX_EVENT() << "show request from the session bus";
        m_showRing();
        m_bus.send(call.createReply());
    });
}
