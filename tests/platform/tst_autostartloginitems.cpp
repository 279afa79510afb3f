/*
 * Checks that launching at login is switched on and off through a desktop entry in the autostart
 * folder. The slots that switch it pass their own entry path inside a temporary folder and judge
 * the outcome by the return value and by the file left on disk. The default path and the quoting
 * of the Exec line are checked through static functions, without writing anything.
 */
#include "platform/linux/AutostartLoginItems.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_AutostartLoginItems : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultLocation();
    void onWritesEntryOffHidesIt();
    void offWithoutEntryWritesNothing();
    void refusedWhenEntryCannotBeWritten();
    void execQuoting_data();
    void execQuoting();
};

namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Relies on XDG_CONFIG_HOME being set for the test run; with it unset the expected path would
// shrink to "/autostart/orvex.desktop".
void tst_AutostartLoginItems::defaultLocation()
{
    QCOMPARE(AutostartLoginItems::defaultEntryPath(),
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autostart/orvex.desktop"));
}

void tst_AutostartLoginItems::onWritesEntryOffHidesIt()
{
    QTemporaryDir dir;
    // The temporary folder starts out empty, so switching on has to create the autostart folder as
    // well as the entry.
    const QString entry = dir.filePath(QStringLiteral("autostart/orvex.desktop"));
    AutostartLoginItems items(entry, QStringLiteral("/opt/orvex/bin/orvex"));

    QVERIFY(items.setLaunchAtLogin(true));
    const QString on = readAll(entry);
    QVERIFY(on.startsWith(QStringLiteral("[Desktop Entry]\n")));
    QVERIFY(on.contains(QStringLiteral("\nType=Application\n")));
    QVERIFY(on.contains(QStringLiteral("\nExec=/opt/orvex/bin/orvex\n")));
    QVERIFY(!on.contains(QStringLiteral("Hidden=true")));

    // The validator is an optional tool: where it is not installed this check is passed over and
    // the test goes on.
    const QString validator
        = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess process;
        process.start(validator, { entry });
        QVERIFY(process.waitForFinished());
        QVERIFY2(process.exitCode() == 0, process.readAllStandardOutput().constData());
    }

    QVERIFY(items.setLaunchAtLogin(false));
    const QString off = readAll(entry);
    QVERIFY(off.contains(QStringLiteral("\nHidden=true\n")));
    // Switching on again must drop the Hidden line, or the entry would stay disabled although the
    // call reported success.
    QVERIFY(items.setLaunchAtLogin(true));
    QVERIFY(!readAll(entry).contains(QStringLiteral("Hidden=true")));
}

void tst_AutostartLoginItems::offWithoutEntryWritesNothing()
{
    QTemporaryDir dir;
    const QString entry = dir.filePath(QStringLiteral("autostart/orvex.desktop"));
    AutostartLoginItems items(entry, QStringLiteral("/usr/bin/orvex"));
    QVERIFY(items.setLaunchAtLogin(false));
    QVERIFY(!QFile::exists(entry));
}

void tst_AutostartLoginItems::refusedWhenEntryCannotBeWritten()
{
    QTemporaryDir dir;
    // A plain file where the autostart folder belongs.
    QFile blocker(dir.filePath(QStringLiteral("autostart")));
    // Opening for writing creates the file. Its presence keeps a folder of that name from being
    // made even when the test runs as root, whom permission bits would not stop.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AutostartLoginItems items(
        dir.filePath(QStringLiteral("autostart/orvex.desktop")), QStringLiteral("/usr/bin/orvex"));
    // Must come before the call that warns. It also makes the warning compulsory: the test fails
    // if the message never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write the autostart entry"));
    QVERIFY(!items.setLaunchAtLogin(true));
}

void tst_AutostartLoginItems::execQuoting_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << QStringLiteral("/usr/bin/orvex") << QStringLiteral("/usr/bin/orvex");
    QTest::newRow("space") << QStringLiteral("/home/a b/orvex")
                           << QStringLiteral("\"/home/a b/orvex\"");
    QTest::newRow("quote and dollar")
        << QStringLiteral("/x/\"$y/orvex") << QStringLiteral("\"/x/\\\\\"\\\\$y/orvex\"");
    // Two layers of escaping add up: quoting the argument turns one backslash into two, and the
    // escaping of string values in the file doubles these to four.
    QTest::newRow("backslash") << QStringLiteral("/x\\y/orvex")
                               << QStringLiteral("\"/x\\\\\\\\y/orvex\"");
    // A percent sign begins a field code in Exec, so a literal one is doubled. It does not call
    // for quotes by itself.
    QTest::newRow("percent") << QStringLiteral("/x/100%/orvex") << QStringLiteral("/x/100%%/orvex");
}

void tst_AutostartLoginItems::execQuoting()
{
    QFETCH(QString, executable);
    QFETCH(QString, exec);
    QCOMPARE(AutostartLoginItems::execLine(executable), exec);
}

QTEST_GUILESS_MAIN(tst_AutostartLoginItems)
#include "tst_autostartloginitems.moc"
