#include "HeadlessSway.h"
#include "platform/linux/wayland/WaylandConnection.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <wayland-client.h>

// The connection against a real compositor: what it offers, and that Orvex keeps running
// when the compositor stalls or goes away.
class TestWaylandConnection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        const QString reason = HeadlessSway::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
    }

    void listsAndBindsTheGlobalsOfTheCompositor()
    {
        HeadlessSway sway;
        QVERIFY(sway.isRunning());
        WaylandConnection connection(sway.socket());
        QVERIFY(connection.isConnected());
        QSignalSpy ready(&connection, &WaylandConnection::ready);
        QVERIFY(ready.wait(5000));
        QVERIFY(connection.isReady());
        for (const char* name : { "wl_compositor", "wl_shm", "wl_seat", "wp_viewporter",
                 "zwlr_layer_shell_v1", "zwlr_foreign_toplevel_manager_v1" }) {
            QVERIFY2(connection.global(name), name);
        }
        // Bound at the lower of both versions, so requests of newer versions are never sent.
        auto* compositor = connection.bind<wl_compositor>(&wl_compositor_interface, 1);
        QVERIFY(compositor);
        QCOMPARE(wl_proxy_get_version(reinterpret_cast<wl_proxy*>(compositor)), 1u);
        wl_compositor_destroy(compositor);

        static const wl_interface absent { "orvex_absent_v1", 1, 0, nullptr, 0, nullptr };
        QVERIFY(!connection.bind(&absent, 1));
    }

    void missingCompositorLeavesTheConnectionDown()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot connect")));
        WaylandConnection connection("/nonexistent/wayland-0");
        QVERIFY(!connection.isConnected());
        QVERIFY(!connection.bind(&wl_compositor_interface, 4));
        connection.flush();
        connection.readEvents();
    }

    // The loop keeps running while the compositor does not answer, and the globals come once
    // it does.
    void stalledCompositorNeverBlocksTheEventLoop()
    {
        HeadlessSway sway;
        QVERIFY(sway.isRunning());
        const qint64 pid = sway.pid();
        QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
        WaylandConnection connection(sway.socket());
        QVERIFY(connection.isConnected());
        QSignalSpy ready(&connection, &WaylandConnection::ready);
        bool timerRan = false;
        QTimer::singleShot(50, this, [&timerRan] { timerRan = true; });
        QTRY_VERIFY(timerRan);
        QVERIFY(!connection.isReady());
        QCOMPARE(::kill(pid_t(pid), SIGCONT), 0);
        QVERIFY(ready.wait(5000));
    }

    void vanishingCompositorIsReportedOnce()
    {
        HeadlessSway sway;
        QVERIFY(sway.isRunning());
        WaylandConnection connection(sway.socket());
        QSignalSpy ready(&connection, &WaylandConnection::ready);
        QVERIFY(ready.wait(5000));
        QSignalSpy lost(&connection, &WaylandConnection::lost);
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("Wayland: lost the connection to the compositor")));
        sway.stop();
        QVERIFY(lost.wait(5000));
        QVERIFY(!connection.isConnected());
        connection.flush();
        connection.readEvents();
        QVERIFY(!connection.bind(&wl_compositor_interface, 4));
        // A second report would be queued before this.
        bool later = false;
        QMetaObject::invokeMethod(
            this, [&later] { later = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(later);
        QCOMPARE(lost.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestWaylandConnection)
#include "tst_waylandconnection.moc"
