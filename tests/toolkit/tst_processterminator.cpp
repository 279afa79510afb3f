// Quitting another application: its windows are asked to close, SIGTERM only without one and
// only for what orvex names an application, and nothing at all for PID 1, the toolkit, orvex,
// another user's process or what the desktop runs on.
#include "platform/ProcessWindows.h"
#include "toolkit/ProcessTerminator.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {
class FakeProcessWindows : public ProcessWindows
{
public:
    bool isAvailable() const override { return true; }
    QList<quint32> windowsOfProcess(qint64 pid) const override { return m_windows.value(pid); }
    QList<qint64> desktopShellProcesses() const override { return m_shell; }
    bool closeWindow(quint32 window) override
    {
        m_closed.append(window);
        return true;
    }
    bool windowManagerClosesWindows() const override { return m_managed; }
    bool askClientToClose(quint32 window) override
    {
        m_askedDirectly.append(window);
        return true;
    }

    QHash<qint64, QList<quint32>> m_windows;
    QList<qint64> m_shell;
    bool m_managed = true;
    QList<quint32> m_askedDirectly;
    QList<quint32> m_closed;
};

// A process that only waits, ended after the test.
struct Sleeper
{
    enum Kind { Plain, OtherUser, SessionLeader };
    explicit Sleeper(Kind kind = Plain)
    {
        process.setProgram(QStringLiteral("sleep"));
        process.setArguments({ QStringLiteral("30") });
        if (kind == OtherUser)
            process.setChildProcessModifier([] {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(1);
            });
        if (kind == SessionLeader)
            process.setChildProcessModifier([] { ::setsid(); });
        process.start();
        process.waitForStarted();
    }
    ~Sleeper()
    {
        process.kill();
        process.waitForFinished();
    }
    qint64 pid() const { return process.processId(); }
    bool running() { return !process.waitForFinished(200); }

    QProcess process;
};
} // namespace

class tst_ProcessTerminator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_windows = std::make_unique<FakeProcessWindows>();
        ProcessWindows::setInstance(m_windows.get());
    }
    void cleanup()
    {
        ProcessWindows::setInstance(nullptr);
        m_windows.reset();
    }

    void aProcessWithWindowsIsAskedToCloseThem()
    {
        Sleeper app;
        m_windows->m_windows.insert(app.pid(), { 0x400001, 0x400007 });
        ProcessTerminator terminator([] { return qint64(0); });
        QCOMPARE(terminator.terminate(app.pid(), true), ProcessTerminator::Outcome::WindowsAsked);
        QCOMPARE(m_windows->m_closed, (QList<quint32> { 0x400001, 0x400007 }));
        // It decides itself whether to go: no signal was sent.
        QVERIFY(app.running());
    }

    // No window manager that closes windows runs: the application is asked itself.
    void withoutAWindowManagerTheApplicationIsAskedItself()
    {
        Sleeper app;
        m_windows->m_managed = false;
        m_windows->m_windows.insert(app.pid(), { 0x400001 });
        ProcessTerminator terminator([] { return qint64(0); });
        QCOMPARE(terminator.terminate(app.pid(), true), ProcessTerminator::Outcome::WindowsAsked);
        QVERIFY(m_windows->m_closed.isEmpty());
        QCOMPARE(m_windows->m_askedDirectly, QList<quint32> { 0x400001 });
    }

    // The manager took the request and the window is still there: the application is asked
    // itself, as wmctrl's request would reach it.
    void windowsLeftAfterTheManagerWasAskedAreAskedDirectly()
    {
        Sleeper app;
        m_windows->m_windows.insert(app.pid(), { 0x400001 });
        ProcessTerminator terminator([] { return qint64(0); });
        QCOMPARE(terminator.terminate(app.pid(), true), ProcessTerminator::Outcome::WindowsAsked);
        QCOMPARE(m_windows->m_closed, QList<quint32> { 0x400001 });
        QTRY_COMPARE_WITH_TIMEOUT(m_windows->m_askedDirectly, QList<quint32> { 0x400001 },
            int(ProcessTerminator::kDirectAskAfter.count()) + 3000);
    }

    void aProcessWithoutWindowsGetsSigterm()
    {
        Sleeper app;
        ProcessTerminator terminator([] { return qint64(0); });
        QCOMPARE(terminator.terminate(app.pid(), true), ProcessTerminator::Outcome::Signalled);
        QVERIFY(app.process.waitForFinished(5000));
        QCOMPARE(app.process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(app.process.exitCode(), SIGTERM);
        QVERIFY(m_windows->m_closed.isEmpty());
    }

    // A windowless process is signalled only when orvex says the user asked to quit it as an
    // application, and never when the desktop or the session runs on it.
    void windowlessProcessesOrvexDoesNotNameAreLeftAlone_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("application");
        QTest::addColumn<bool>("shell");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not named an application")
            << int(Sleeper::Plain) << false << false << "did not name it an application";
        QTest::newRow("the window manager or a panel")
            << int(Sleeper::Plain) << true << true << "it runs the desktop";
        QTest::newRow("a session leader")
            << int(Sleeper::SessionLeader) << true << false << "part of the session";
    }
    void windowlessProcessesOrvexDoesNotNameAreLeftAlone()
    {
        QFETCH(int, kind);
        QFETCH(bool, application);
        QFETCH(bool, shell);
        QFETCH(QString, reason);
        Sleeper app { Sleeper::Kind(kind) };
        if (shell)
            m_windows->m_shell.append(app.pid());
        ProcessTerminator terminator([] { return qint64(0); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
        QCOMPARE(terminator.terminate(app.pid(), application), ProcessTerminator::Outcome::Refused);
        QVERIFY(app.running());
    }

    void forbiddenProcessesAreLeftAlone_data()
    {
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<qint64>("orvex");
        QTest::newRow("PID 1") << qint64(1) << qint64(0);
        QTest::newRow("no PID") << qint64(0) << qint64(0);
        QTest::newRow("negative, a process group") << qint64(-2) << qint64(0);
        QTest::newRow("the toolkit") << QCoreApplication::applicationPid() << qint64(0);
        QTest::newRow("no such process") << qint64(0x3fffffff) << qint64(0);
    }
    void forbiddenProcessesAreLeftAlone()
    {
        QFETCH(qint64, pid);
        QFETCH(qint64, orvex);
        m_windows->m_windows.insert(pid, { 0x500001 });
        ProcessTerminator terminator([orvex] { return orvex; });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not quitting process"));
        QCOMPARE(terminator.terminate(pid, true), ProcessTerminator::Outcome::Refused);
        QVERIFY(m_windows->m_closed.isEmpty());
    }

    void orvexIsLeftAlone()
    {
        Sleeper orvex;
        m_windows->m_windows.insert(orvex.pid(), { 0x600001 });
        ProcessTerminator terminator([&orvex] { return orvex.pid(); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("it is orvex"));
        QCOMPARE(terminator.terminate(orvex.pid(), true), ProcessTerminator::Outcome::Refused);
        QVERIFY(m_windows->m_closed.isEmpty());
        QVERIFY(orvex.running());
    }

    void anotherUsersProcessIsLeftAlone()
    {
        if (::getuid() != 0)
            QSKIP("only root can start a process of another user here");
        Sleeper other(Sleeper::OtherUser);
        QVERIFY(other.running());
        m_windows->m_windows.insert(other.pid(), { 0x700001 });
        ProcessTerminator terminator([] { return qint64(0); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no process of this user"));
        QCOMPARE(terminator.terminate(other.pid(), true), ProcessTerminator::Outcome::Refused);
        QVERIFY(m_windows->m_closed.isEmpty());
        QVERIFY(other.running());
    }

private:
    std::unique_ptr<FakeProcessWindows> m_windows;
};

QTEST_GUILESS_MAIN(tst_ProcessTerminator)
#include "tst_processterminator.moc"
