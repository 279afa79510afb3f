// Quitting another application: its windows are asked to close, SIGTERM only without one,
// and nothing at all for PID 1, the toolkit, orvex or another user's process.
#include "platform/ProcessWindows.h"
#include "toolkit/ProcessTerminator.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {
// Checks what ProcessTerminator::terminate does to real child processes while their windows are
// faked. A Sleeper supplies a live process, the fake maps its PID to window ids, and terminate
// must reach that fake through ProcessWindows::setInstance. Afterwards the tests read both the
// outcome and the side effects: which windows were asked to close and whether the process still
// runs. The fake records a close request without acting on it, so a process that ends was ended by
// a signal.
class FakeProcessWindows : public ProcessWindows
{
public:
    bool isAvailable() const override { return true; }
    QList<quint32> windowsOfProcess(qint64 pid) const override { return m_windows.value(pid); }
    bool closeWindow(quint32 window) override
    {
        m_closed.append(window);
        return true;
    }

    QHash<qint64, QList<quint32>> m_windows;
    QList<quint32> m_closed;
};

// A process that only waits, ended after the test.
struct Sleeper
{
    // The constructor returns after waiting for the start, so pid() can be read straight away.
    // With otherUser the child changes its ids before it becomes sleep, which needs root.
    explicit Sleeper(bool otherUser = false)
    {
        process.setProgram(QStringLiteral("sleep"));
        process.setArguments({ QStringLiteral("30") });
        if (otherUser)
            process.setChildProcessModifier([] {
                // The group goes first: once setuid has given up root, setgid would be refused.
                // _exit ends the forked child at once, without running the exit handlers it copied
                // from the test.
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(1);
            });
        process.start();
        process.waitForStarted();
    }
    ~Sleeper()
    {
        // SIGKILL cannot be ignored, so the wait is short and the child is reaped before its
        // QProcess is destroyed.
        process.kill();
        process.waitForFinished();
    }
    qint64 pid() const { return process.processId(); }
    // Waits up to 200 ms, which gives a signal sent just before time to take effect.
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
        // The global pointer is cleared before the fake is deleted, so it never points at a dead
        // object.
        ProcessWindows::setInstance(nullptr);
        m_windows.reset();
    }

    void aProcessWithWindowsIsAskedToCloseThem()
    {
        Sleeper app;
        m_windows->m_windows.insert(app.pid(), { 0x400001, 0x400007 });
        // The callback names the PID of orvex; 0 matches no child started here.
        ProcessTerminator terminator([] { return qint64(0); });
        QCOMPARE(terminator.terminate(app.pid()), ProcessTerminator::Outcome::WindowsAsked);
        QCOMPARE(m_windows->m_closed, (QList<quint32> { 0x400001, 0x400007 }));
        // It decides itself whether to go: no signal was sent.
        QVERIFY(app.running());
    }

    void aProcessWithoutWindowsGetsSigterm()
    {
        Sleeper app;
        ProcessTerminator terminator([] { return qint64(0); });
        QCOMPARE(terminator.terminate(app.pid()), ProcessTerminator::Outcome::Signalled);
        QVERIFY(app.process.waitForFinished(5000));
        QCOMPARE(app.process.exitStatus(), QProcess::CrashExit);
        // After a crash exit QProcess on Unix gives the signal number as the exit code, which
        // tells SIGTERM from the SIGKILL of the destructor.
        QCOMPARE(app.process.exitCode(), SIGTERM);
        QVERIFY(m_windows->m_closed.isEmpty());
    }

    void forbiddenProcessesAreLeftAlone_data()
    {
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<qint64>("orvex");
        QTest::newRow("PID 1") << qint64(1) << qint64(0);
        QTest::newRow("no PID") << qint64(0) << qint64(0);
        // To kill(), -2 would mean every process in group 2, and 0 the caller's own group.
        QTest::newRow("negative, a process group") << qint64(-2) << qint64(0);
        QTest::newRow("the toolkit") << QCoreApplication::applicationPid() << qint64(0);
        // 0x3fffffff is 1073741823, far above the highest PID Linux hands out.
        QTest::newRow("no such process") << qint64(0x3fffffff) << qint64(0);
    }
    void forbiddenProcessesAreLeftAlone()
    {
        QFETCH(qint64, pid);
        QFETCH(qint64, orvex);
        // Even a forbidden PID gets a window, so a terminator that looked for windows before
        // refusing would show up in m_closed.
        m_windows->m_windows.insert(pid, { 0x500001 });
        ProcessTerminator terminator([orvex] { return orvex; });
        // The expected warning is also a check: QTest fails the test if it does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not quitting process"));
        QCOMPARE(terminator.terminate(pid), ProcessTerminator::Outcome::Refused);
        QVERIFY(m_windows->m_closed.isEmpty());
    }

    void orvexIsLeftAlone()
    {
        Sleeper orvex;
        m_windows->m_windows.insert(orvex.pid(), { 0x600001 });
        ProcessTerminator terminator([&orvex] { return orvex.pid(); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("it is orvex"));
        QCOMPARE(terminator.terminate(orvex.pid()), ProcessTerminator::Outcome::Refused);
        QVERIFY(m_windows->m_closed.isEmpty());
        QVERIFY(orvex.running());
    }

    void anotherUsersProcessIsLeftAlone()
    {
        if (::getuid() != 0)
            QSKIP("only root can start a process of another user here");
        Sleeper other(true);
        QVERIFY(other.running());
        m_windows->m_windows.insert(other.pid(), { 0x700001 });
        ProcessTerminator terminator([] { return qint64(0); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no process of this user"));
        QCOMPARE(terminator.terminate(other.pid()), ProcessTerminator::Outcome::Refused);
        QVERIFY(m_windows->m_closed.isEmpty());
        QVERIFY(other.running());
    }

private:
    std::unique_ptr<FakeProcessWindows> m_windows;
};

QTEST_GUILESS_MAIN(tst_ProcessTerminator)
#include "tst_ProcessTerminator.moc"
