#include "platform/linux/SystemdAppScope.h"

#include <QTest>

class SystemdAppScopeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void knowsTheUnitsOfTheDesktopId_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("ours");
        QTest::newRow("a scope of our own") << "app-app.orvex.Orvex-4711.scope" << true;
        QTest::newRow("started by a launcher") << "app-gnome-app.orvex.Orvex-4711.scope" << true;
        QTest::newRow("KDE's launch service") << "app-app.orvex.Orvex@a1b2c3.service" << true;
        QTest::newRow("autostart") << "app-app.orvex.Orvex@autostart.service" << true;
        QTest::newRow("a bare unit") << "app-app.orvex.Orvex.service" << true;
        QTest::newRow("the terminal it was started in")
            << "app-org.kde.konsole-1234.scope" << false;
        QTest::newRow("the entry's old name, no dots") << "app-orvex@autostart.service" << false;
        QTest::newRow("a longer id") << "app-app.orvex.OrvexToolkit-1.scope" << false;
        QTest::newRow("a session scope") << "session-2.scope" << false;
        QTest::newRow("no unit at all") << "" << false;
    }

    void knowsTheUnitsOfTheDesktopId()
    {
        QFETCH(QString, unit);
        QFETCH(bool, ours);
        const QString cgroup
            = QStringLiteral("0::/user.slice/user-1000.slice/user@1000.service/app.slice/") + unit
            + u'\n';
        QCOMPARE(
            SystemdAppScope::isApplicationUnit(cgroup, QStringLiteral("app.orvex.Orvex")), ours);
    }
};

QTEST_GUILESS_MAIN(SystemdAppScopeTest)
#include "tst_systemdappscope.moc"
