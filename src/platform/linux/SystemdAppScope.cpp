#include "platform/linux/SystemdAppScope.h"

#include "foundation/Log.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QFile>

#include <unistd.h>

namespace {

// StartTransientUnit's a(sv) and a(sa(sv)).
struct UnitProperty
{
    QString name;
    QDBusVariant value;
};

struct AuxiliaryUnit
{
    QString name;
    QList<UnitProperty> properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const UnitProperty& property)
{
    argument.beginStructure();
    argument << property.name << property.value;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, UnitProperty& property)
{
    argument.beginStructure();
    argument >> property.name >> property.value;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const AuxiliaryUnit& unit)
{
    argument.beginStructure();
    argument << unit.name << unit.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, AuxiliaryUnit& unit)
{
    argument.beginStructure();
    argument >> unit.name >> unit.properties;
    argument.endStructure();
    return argument;
}

bool isUnitSuffix(QStringView rest)
{
    return rest == u".scope" || rest == u".service" || rest == u".slice";
}

} // namespace

Q_DECLARE_METATYPE(UnitProperty)
Q_DECLARE_METATYPE(AuxiliaryUnit)

SystemdAppScope::SystemdAppScope(QDBusConnection bus, const QString& appId, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_appId(appId)
{
    qDBusRegisterMetaType<UnitProperty>();
    qDBusRegisterMetaType<QList<UnitProperty>>();
    qDBusRegisterMetaType<AuxiliaryUnit>();
    qDBusRegisterMetaType<QList<AuxiliaryUnit>>();
}

bool SystemdAppScope::isApplicationUnit(const QString& cgroup, const QString& appId)
{
    // The unified hierarchy's line "0::/…/unit"; the unit is the last part of the path.
    QStringView unit;
    for (QStringView line : QStringView(cgroup).split(u'\n')) {
        if (line.startsWith(u"0::"))
            unit = line.mid(line.lastIndexOf(u'/') + 1);
    }
    // app[-<launcher>]-<id>[-<random>|@<random>][-autostart].<scope|service|slice>
    if (!unit.startsWith(u"app-"))
        return false;
    QStringView rest = unit.mid(4);
    if (!rest.startsWith(appId)) {
        const qsizetype dash = rest.indexOf(u'-');
        rest = dash < 0 ? QStringView() : rest.mid(dash + 1);
        if (!rest.startsWith(appId))
            return false;
    }
    rest = rest.mid(appId.size());
    return isUnitSuffix(rest) || rest.startsWith(u'-') || rest.startsWith(u'@');
}

void SystemdAppScope::enter(std::function<void()> done)
{
    QFile cgroup(QStringLiteral("/proc/self/cgroup"));
    if (cgroup.open(QIODevice::ReadOnly)
        && isApplicationUnit(QString::fromUtf8(cgroup.readAll()), m_appId)) {
        done();
        return;
    }
    const uint pid = uint(::getpid());
    QDBusMessage start = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.systemd1"),
        QStringLiteral("/org/freedesktop/systemd1"),
        QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("StartTransientUnit"));
    const QList<UnitProperty> properties {
        { QStringLiteral("PIDs"), QDBusVariant(QVariant::fromValue(QList<uint> { pid })) },
    };
    start.setArguments(
        { QStringLiteral("app-%1-%2.scope").arg(m_appId).arg(pid), QStringLiteral("fail"),
            QVariant::fromValue(properties), QVariant::fromValue(QList<AuxiliaryUnit>()) });
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(start, 10000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done] {
        watcher->deleteLater();
        if (watcher->isError()) {
            ORVEX_LOG() << "cannot run in a systemd scope of orvex's own ("
                    + watcher->error().message().trimmed()
                    + "): the desktop's portal may not know orvex by its desktop id";
        }
        done();
    });
}
