#include "HeadlessSway.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "platform/linux/wayland/WlrForeignToplevels.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// The list of native windows on a real compositor, with a real native application in it.
class TestWlrForeignToplevels : public QObject
{
    Q_OBJECT

private:
    static std::optional<NativeWindows::Window> windowOf(
        const NativeWindows& list, const QString& appId)
    {
        for (const NativeWindows::Window& window : list.windows()) {
            if (window.appId == appId)
                return window;
        }
        return std::nullopt;
    }

    void startFoot(QProcess& foot, const HeadlessSway& sway, const QString& appId)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLocal8Bit(sway.socket()));
        foot.setProcessEnvironment(env);
        foot.start(QStringLiteral("foot"),
            { QStringLiteral("--app-id=") + appId, QStringLiteral("sleep"), QStringLiteral("60") });
        QVERIFY(foot.waitForStarted(5000));
    }

private Q_SLOTS:
    void init()
    {
        QString reason = HeadlessSway::unavailableReason();
        if (reason.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("foot")).isEmpty())
            reason = QStringLiteral("foot is not installed");
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
    }

    // Listed with its app id once mapped, raised through the protocol, and asked to close
    // by it: the application ends by itself.
    void listsActivatesAndClosesANativeWindow()
    {
        HeadlessSway sway;
        QVERIFY(sway.isRunning());
        WaylandConnection connection(sway.socket());
        WlrForeignToplevels list(&connection);
        QSignalSpy available(&list, &NativeWindows::availabilityChanged);
        QVERIFY(available.wait(5000));
        QVERIFY(list.isAvailable());
        QVERIFY(list.unavailableReason().isEmpty());

        QProcess first;
        QProcess second;
        startFoot(first, sway, QStringLiteral("orvex.first"));
        QTRY_VERIFY_WITH_TIMEOUT(windowOf(list, QStringLiteral("orvex.first")), 10000);
        startFoot(second, sway, QStringLiteral("orvex.second"));
        QTRY_VERIFY_WITH_TIMEOUT(windowOf(list, QStringLiteral("orvex.second"))
                && windowOf(list, QStringLiteral("orvex.second"))->activated,
            10000);
        QVERIFY(!windowOf(list, QStringLiteral("orvex.first"))->activated);
        QCOMPARE(list.windows().first().appId, QStringLiteral("orvex.first"));

        QVERIFY(list.activate(windowOf(list, QStringLiteral("orvex.first"))->id));
        QTRY_VERIFY_WITH_TIMEOUT(windowOf(list, QStringLiteral("orvex.first"))->activated, 5000);

        QSignalSpy changed(&list, &NativeWindows::windowsChanged);
        const quint64 closing = windowOf(list, QStringLiteral("orvex.second"))->id;
        QVERIFY(list.close(closing));
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 10000);
        QTRY_VERIFY(!windowOf(list, QStringLiteral("orvex.second")));
        QVERIFY(!list.close(closing));
        QVERIFY(!list.activate(closing));
        QVERIFY(first.state() == QProcess::Running);
        first.kill();
        first.waitForFinished();
    }

    void listEmptiesWhenTheCompositorGoes()
    {
        HeadlessSway sway;
        QVERIFY(sway.isRunning());
        WaylandConnection connection(sway.socket());
        WlrForeignToplevels list(&connection);
        QSignalSpy available(&list, &NativeWindows::availabilityChanged);
        QVERIFY(available.wait(5000));
        QProcess foot;
        startFoot(foot, sway, QStringLiteral("orvex.gone"));
        QTRY_VERIFY_WITH_TIMEOUT(!list.windows().isEmpty(), 10000);

        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("lost the connection")));
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("native applications are not among the running "
                                              "applications; X11 ones still are")));
        sway.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!list.isAvailable(), 5000);
        QVERIFY(list.windows().isEmpty());
        QVERIFY(!list.unavailableReason().isEmpty());
        QCOMPARE(available.last().first().toBool(), false);
        foot.kill();
        foot.waitForFinished();
    }

    void noConnectionMeansNoList()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot connect")));
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("there is no connection")));
        WaylandConnection connection("/nonexistent/wayland-0");
        WlrForeignToplevels list(&connection);
        QVERIFY(!list.isAvailable());
        QVERIFY(list.windows().isEmpty());
        QVERIFY(!list.activate(1));
    }
};

QTEST_GUILESS_MAIN(TestWlrForeignToplevels)
#include "tst_wlrforeigntoplevels.moc"
