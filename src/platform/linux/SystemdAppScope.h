#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

// Orvex in a systemd user scope named after its desktop id (app-app.orvex.Orvex-<pid>.scope),
// the one way Debian 12's desktop portal learns which application a program outside a
// sandbox is. Started from a terminal, orvex would otherwise pass for the terminal, and from
// its autostart entry for nothing. A unit of that id already holding orvex is kept.
class SystemdAppScope : public QObject
{
    Q_OBJECT
public:
    SystemdAppScope(QDBusConnection bus, const QString& appId, QObject* parent = nullptr);

    // Asks the user's systemd for the scope without waiting on it; done runs once it answered,
    // or at once when orvex is in such a unit already. A failure is logged, never fatal.
    void enter(std::function<void()> done);

    // Whether the unit of a /proc/<pid>/cgroup text is one of appId's application units.
    static bool isApplicationUnit(const QString& cgroup, const QString& appId);

private:
    QDBusConnection m_bus;
    QString m_appId;
};
