#include "PrivateSessionBus.h"
#include "app/SessionBusService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

class SessionBusServiceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ownsItsNameAndShowsTheRingOnACall()
    {
        if (!PrivateSessionBus::isAvailable())
            QSKIP("no dbus-daemon");
        PrivateSessionBus daemon;
        QVERIFY(!daemon.address().isEmpty());
        QDBusConnection bus
            = QDBusConnection::connectToBus(daemon.address(), QStringLiteral("orvex"));
        QVERIFY(bus.isConnected());

        int shown = 0;
        SessionBusService service([&shown] { ++shown; });
        QSignalSpy answered(&service, &SessionBusService::nameRequestAnswered);
        service.start(bus);
        QTRY_COMPARE(answered.count(), 1);
        QCOMPARE(answered.first().first().toBool(), true);

        // A caller on a connection of its own, as a key binding's dbus-send is.
        QDBusConnection caller
            = QDBusConnection::connectToBus(daemon.address(), QStringLiteral("caller"));
        const QDBusMessage call = QDBusMessage::createMethodCall(SessionBusService::kServiceName,
            SessionBusService::kObjectPath, SessionBusService::kServiceName,
            QStringLiteral("ShowRing"));
        QDBusPendingCall pending = caller.asyncCall(call);
        QTRY_VERIFY(pending.isFinished());
        QVERIFY2(!pending.isError(), qPrintable(pending.error().message()));
        QCOMPARE(shown, 1);

        // A second orvex (another display) cannot have the name and runs on.
        SessionBusService second([] {});
        QSignalSpy secondAnswered(&second, &SessionBusService::nameRequestAnswered);
        second.start(caller);
        QTRY_COMPARE(secondAnswered.count(), 1);
        QCOMPARE(secondAnswered.first().first().toBool(), false);

        QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
        QDBusConnection::disconnectFromBus(QStringLiteral("orvex"));
    }

    void withoutABusItSaysSoAndGoesOn()
    {
        SessionBusService service([] {});
        QSignalSpy answered(&service, &SessionBusService::nameRequestAnswered);
        service.start(QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none")));
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.first().first().toBool(), false);
    }
};

QTEST_GUILESS_MAIN(SessionBusServiceTest)
#include "tst_sessionbusservice.moc"
