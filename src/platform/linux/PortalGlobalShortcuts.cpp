#include "platform/linux/PortalGlobalShortcuts.h"

#include "foundation/Log.h"
#include "foundation/ShortcutArchive.h"
#include "foundation/VirtualKeys.h"
#include "platform/Preferences.h"
#include "platform/linux/PortalRequest.h"
#include "platform/linux/SystemdAppScope.h"
#include "platform/linux/XdgShortcutText.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// The desktop id: older portals learn it from the systemd unit orvex runs in, 1.19 and later
// also from a registration (docs/wayland.md).
const QString kAppId = QStringLiteral("app.orvex.Orvex");

constexpr int kSessionTimeoutMs = 10000;
// The desktop may be asking the user meanwhile.
constexpr int kBindTimeoutMs = 120000;

const QString kWhatStillWorks = QStringLiteral(
    "orvex --show-ring bound in the desktop's keyboard settings shows the ring (docs/wayland.md)");

// One entry of a(sa{sv}): a shortcut's id and its properties.
struct PortalShortcut
{
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

using PortalShortcuts = QList<PortalShortcut>;

QDBusMessage portalCall(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(arguments);
    return call;
}

} // namespace

Q_DECLARE_METATYPE(PortalShortcut)

PortalGlobalShortcuts::PortalGlobalShortcuts(
    QDBusConnection bus, const QString& preferenceKey, QObject* parent)
    : DesktopShortcuts(parent)
    , m_bus(bus)
    , m_preferenceKey(preferenceKey)
{
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcuts>();
}

void PortalGlobalShortcuts::start()
{
    if (std::exchange(m_started, true))
        return;
    if (!m_bus.isConnected()) {
        fail(State::NotOffered,
            QStringLiteral("no session bus, so no desktop shortcut portal (%1)")
                .arg(m_bus.lastError().message().trimmed()));
        return;
    }
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
        SLOT(portalActivated(QDBusMessage)));
    connect(Preferences::instance(), &Preferences::valueChanged, this, [this](const QString& key) {
        if (key == m_preferenceKey && m_offered)
            bindRecorded();
    });
    // The portal must know orvex by its desktop id before the first request.
    auto* scope = new SystemdAppScope(m_bus, kAppId, this);
    scope->enter([this, scope] {
        scope->deleteLater();
        registerAppId();
    });
}

void PortalGlobalShortcuts::registerAppId()
{
    QDBusMessage registration = QDBusMessage::createMethodCall(kService, kPath,
        QStringLiteral("org.freedesktop.host.portal.Registry"), QStringLiteral("Register"));
    registration.setArguments({ kAppId, QVariantMap() });
    auto* watcher
        = new QDBusPendingCallWatcher(m_bus.asyncCall(registration, kSessionTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        checkPortal();
    });
}

void PortalGlobalShortcuts::checkPortal()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments({ kInterface, QStringLiteral("version") });
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, kSessionTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusVariant> version = *watcher;
        if (version.isError()) {
            fail(State::NotOffered,
                QStringLiteral("the desktop offers no shortcut portal (%1)")
                    .arg(version.error().message().trimmed()));
            return;
        }
        m_offered = true;
        ORVEX_LOG() << QStringLiteral("the desktop offers global shortcuts (portal version %1)")
                           .arg(version.value().variant().toUInt());
        bindRecorded();
    });
}

std::optional<KeyCombo> PortalGlobalShortcuts::recordedCombo() const
{
    const QVariant stored = Preferences::instance()->value(m_preferenceKey);
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    std::optional<KeyCombo> combo = ShortcutArchive::decode(stored.toByteArray());
    if (combo)
        combo->modifierFlags &= ModifierFlag::ShortcutMask;
    return combo && combo->hasKey() ? combo : std::nullopt;
}

void PortalGlobalShortcuts::bindRecorded()
{
    if (m_busy) {
        m_bindAgain = true;
        return;
    }
    const std::optional<KeyCombo> combo = recordedCombo();
    const QString trigger = combo ? XdgShortcutText::of(*combo) : QString();
    if (!m_session.isEmpty() && trigger == m_boundTrigger)
        return;
    closeSession();
    if (trigger.isEmpty()) {
        setState(State::NotOffered);
        return;
    }
    createSession(trigger);
}

void PortalGlobalShortcuts::createSession(const QString& trigger)
{
    m_busy = true;
    setState(State::Binding);
    auto* request = new PortalRequest(m_bus, this);
    const QVariantMap options {
        { QStringLiteral("handle_token"), request->token() },
        { QStringLiteral("session_handle_token"), request->token() },
    };
    connect(request, &PortalRequest::answered, this,
        [this, trigger](uint response, const QVariantMap& results) {
            // A string by the specification; some portals send an object path.
            const QVariant handle = results.value(QStringLiteral("session_handle"));
            m_session = handle.metaType() == QMetaType::fromType<QDBusObjectPath>()
                ? handle.value<QDBusObjectPath>().path()
                : handle.toString();
            if (response != PortalRequest::kSuccess || m_session.isEmpty()) {
                fail(State::Refused, QStringLiteral("the desktop refused a shortcut session"));
                stepDone();
                return;
            }
            bindShortcut(trigger);
        });
    connect(request, &PortalRequest::failed, this, [this](const QString& reason) {
        fail(State::Refused, QStringLiteral("no shortcut session from the desktop: ") + reason);
        stepDone();
    });
    request->send(portalCall(QStringLiteral("CreateSession"), { options }), kSessionTimeoutMs);
}

void PortalGlobalShortcuts::bindShortcut(const QString& trigger)
{
    auto* request = new PortalRequest(m_bus, this);
    const PortalShortcuts shortcuts { { kShortcutId,
        {
            { QStringLiteral("description"), tr("Show the Orvex ring") },
            { QStringLiteral("preferred_trigger"), trigger },
        } } };
    const QVariantMap options { { QStringLiteral("handle_token"), request->token() } };
    m_boundTrigger = trigger;
    connect(
        request, &PortalRequest::answered, this, [this](uint response, const QVariantMap& results) {
            bound(response, results);
            stepDone();
        });
    connect(request, &PortalRequest::failed, this, [this](const QString& reason) {
        fail(State::Refused, QStringLiteral("the desktop did not bind the shortcut: ") + reason);
        stepDone();
    });
    request->send(portalCall(QStringLiteral("BindShortcuts"),
                      { QVariant::fromValue(QDBusObjectPath(m_session)),
                          QVariant::fromValue(shortcuts), QString(), options }),
        kBindTimeoutMs);
}

void PortalGlobalShortcuts::bound(uint response, const QVariantMap& results)
{
    if (response == PortalRequest::kCancelled) {
        fail(State::Refused, QStringLiteral("the shortcut was declined in the desktop's dialog"));
        return;
    }
    if (response != PortalRequest::kSuccess) {
        fail(State::Refused, QStringLiteral("the desktop refused to bind the shortcut"));
        return;
    }
    const auto shortcuts = qdbus_cast<PortalShortcuts>(
        results.value(QStringLiteral("shortcuts")).value<QDBusArgument>());
    for (const PortalShortcut& shortcut : shortcuts) {
        if (shortcut.id != kShortcutId)
            continue;
        m_triggerDescription
            = shortcut.properties.value(QStringLiteral("trigger_description")).toString();
        m_loggedProblem.clear();
        ORVEX_LOG() << "the desktop shows the ring on its shortcut"
                    << (m_triggerDescription.isEmpty() ? m_boundTrigger : m_triggerDescription);
        setState(State::Bound);
        return;
    }
    // What Debian 12's KDE portal answers a program it cannot name.
    fail(State::Refused,
        QStringLiteral("the desktop bound nothing (it may not know which application asked)"));
}

void PortalGlobalShortcuts::stepDone()
{
    m_busy = false;
    if (std::exchange(m_bindAgain, false))
        bindRecorded();
}

void PortalGlobalShortcuts::closeSession()
{
    if (m_session.isEmpty())
        return;
    const QDBusMessage close = QDBusMessage::createMethodCall(kService, m_session,
        QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close"));
    m_bus.asyncCall(close);
    m_session.clear();
    m_boundTrigger.clear();
    m_triggerDescription.clear();
}

void PortalGlobalShortcuts::portalActivated(const QDBusMessage& signal)
{
    // Activated(o session_handle, s shortcut_id, t timestamp, a{sv} options)
    const QVariantList arguments = signal.arguments();
    if (arguments.size() < 2 || arguments.at(0).value<QDBusObjectPath>().path() != m_session
        || arguments.at(1).toString() != kShortcutId)
        return;
    ORVEX_EVENT() << "show request from the desktop's shortcut";
    Q_EMIT activated();
}

void PortalGlobalShortcuts::fail(State state, const QString& problem)
{
    if (state == State::Refused)
        closeSession();
    setState(state);
    if (problem == m_loggedProblem)
        return;
    m_loggedProblem = problem;
    ORVEX_LOG() << "cannot bind the shortcut through the desktop:" << problem + u';'
                << kWhatStillWorks << "and the shortcut works over X11 windows";
}

void PortalGlobalShortcuts::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}
