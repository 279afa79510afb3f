#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

#include <functional>

// Orvex on the session bus: it owns app.orvex.Orvex and offers ShowRing() at /app/orvex/Orvex,
// for key bindings that call D-Bus. Nothing here waits on the bus: the name is asked for
// asynchronously and each caller's user is looked up before it is served, another user's
// call refused.
class SessionBusService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.orvex.Orvex")
public:
    static inline const QString kServiceName = QStringLiteral("app.orvex.Orvex");
    static inline const QString kObjectPath = QStringLiteral("/app/orvex/Orvex");

    explicit SessionBusService(std::function<void()> showRing, QObject* parent = nullptr);

    // Says in the log when there is no bus or the name is another's; orvex runs on regardless.
    void start(QDBusConnection bus = QDBusConnection::sessionBus());

public Q_SLOTS:
    Q_SCRIPTABLE void ShowRing();

Q_SIGNALS:
    // The outcome of asking for the name, for whoever waits on it.
    void nameRequestAnswered(bool owned);

private:
    void nameReplied(const QDBusMessage& reply);

    std::function<void()> m_showRing;
    QDBusConnection m_bus;
    // One line for a run of refused callers, not one each.
    bool m_refusalLogged = false;
};
