// Confirmed scripts run for real: /bin/sh or their interpreter, from home, with nothing on
// stdin, side by side, ended after the limit, with their output in the log.
#include "toolkit/ScriptRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
QStringList g_log;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_log.append(message);
}

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}
} // namespace

class tst_ScriptRunner : public QObject
{
    Q_OBJECT
private:
    QString marker(const QString& name) const { return m_dir.filePath(name); }

    // Runs and waits for the end; answers (exit code, timed out).
    std::pair<int, bool> runToEnd(
        ScriptRunner& runner, const QString& script, int timeoutMs = 10000)
    {
        QSignalSpy finished(&runner, &ScriptRunner::scriptFinished);
        if (!runner.run(++m_number, script))
            return { -2, false };
        if (!finished.wait(timeoutMs))
            return { -3, false };
        return { finished.at(0).at(1).toInt(), finished.at(0).at(2).toBool() };
    }

private Q_SLOTS:
    void init()
    {
        g_log.clear();
        m_previousHandler = qInstallMessageHandler(captureMessage);
    }
    void cleanup() { qInstallMessageHandler(m_previousHandler); }

    void runsWithTheShellOrTheNamedInterpreter_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("written");
        QTest::newRow("shell, from home")
            << QStringLiteral("printf '%s' \"$PWD\" > '%1'") << QDir::homePath();
        QTest::newRow("python by env")
            << QStringLiteral("#!/usr/bin/env python3\nimport sys\n"
                              "open('%1', 'w').write('python %d' % sys.version_info[0])")
            << QStringLiteral("python 3");
        QTest::newRow("interpreter with an argument")
            << QStringLiteral("#!/bin/sh -e\nfalse\necho not reached > '%1'") << QString();
        QTest::newRow("non-ASCII text stays whole")
            << QStringLiteral("echo 'привет, мир' > '%1'") << QStringLiteral("привет, мир");
    }
    void runsWithTheShellOrTheNamedInterpreter()
    {
        QFETCH(QString, script);
        QFETCH(QString, written);
        ScriptRunner runner;
        runToEnd(runner, script.arg(marker(QTest::currentDataTag())));
        QCOMPARE(readFile(marker(QTest::currentDataTag())), written);
    }

    void stdinIsEmpty()
    {
        ScriptRunner runner;
        const auto [status, timedOut] = runToEnd(runner,
            QStringLiteral("if read line; then echo read > '%1'; else echo end > '%1'; fi")
                .arg(marker("stdin")));
        QCOMPARE(status, 0);
        QCOMPARE(readFile(marker("stdin")), QStringLiteral("end"));
    }

    void outputAndStatusGoToTheLogButNotTheScript()
    {
        ScriptRunner runner;
        const auto [status, timedOut] = runToEnd(runner, "echo \"out-$((40 + 2))\"; exit 3");
        QCOMPARE(status, 3);
        QVERIFY(!timedOut);
        const QString log = g_log.join(u'\n');
        QVERIFY2(log.contains("out-42"), qPrintable(log));
        QVERIFY2(log.contains("ended with status 3"), qPrintable(log));
        QVERIFY2(!log.contains("40 + 2"), qPrintable(log));
    }

    void aScriptPastItsLimitEndsWithWhatItStarted()
    {
        ScriptRunner runner;
        runner.setTimeLimit(std::chrono::milliseconds(300));
        const QString pidFile = marker("child.pid");
        const auto [status, timedOut] = runToEnd(
            runner, QStringLiteral("sleep 30 & echo $! > '%1'; wait").arg(pidFile), 8000);
        QVERIFY(timedOut);
        QCOMPARE(status, -1);
        const qint64 child = readFile(pidFile).toLongLong();
        QVERIFY(child > 1);
        // The sleep was in the script's process group; it is gone (or a zombie of init).
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(child), 0) != 0
                || readFile(QStringLiteral("/proc/%1/stat").arg(child)).contains(") Z"),
            5000);
        QCOMPARE(runner.runningCount(), 0);
    }

    void scriptsRunSideBySide()
    {
        ScriptRunner runner;
        QSignalSpy finished(&runner, &ScriptRunner::scriptFinished);
        // Each waits for the other's file: they end only when both run at once.
        const QString wait = QStringLiteral(
            "touch '%1'; n=0; while [ ! -e '%2' ] && [ $n -lt 100 ]; do sleep 0.05; n=$((n+1)); "
            "done; [ -e '%2' ]");
        QVERIFY(runner.run(++m_number, wait.arg(marker("a"), marker("b"))));
        QVERIFY(runner.run(++m_number, wait.arg(marker("b"), marker("a"))));
        QCOMPARE(runner.runningCount(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 10000);
        QCOMPARE(finished.at(0).at(1).toInt(), 0);
        QCOMPARE(finished.at(1).at(1).toInt(), 0);
    }

    void outputPastTheBoundIsCounted_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("at the bound") << int(ScriptRunner::kMaxLoggedOutput);
        QTest::newRow("past it") << int(ScriptRunner::kMaxLoggedOutput) + 4464;
        QTest::newRow("far past it") << 1000000;
    }
    void outputPastTheBoundIsCounted()
    {
        QFETCH(int, size);
        ScriptRunner runner;
        // In pieces, so that the output arrives over several reads.
        runToEnd(runner,
            QStringLiteral("head -c %1 /dev/zero | tr '\\0' x | dd bs=1000 status=none").arg(size));
        const QString log = g_log.join(u'\n');
        qsizetype logged = 0;
        for (const QString& message : std::as_const(g_log)) {
            if (const qsizetype start = message.indexOf("output:\n"); start >= 0)
                logged += message.mid(start + 8).count(u'x');
        }
        QCOMPARE(logged, qMin<qsizetype>(size, ScriptRunner::kMaxLoggedOutput));
        const qsizetype more = size - logged;
        QCOMPARE(log.contains(QStringLiteral("printed %1 bytes more").arg(more)), more > 0);
        QVERIFY2(more > 0 || !log.contains("bytes more"), qPrintable(log.right(200)));
    }

    void theScriptFileIsGoneAfterTheRun_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("ends") << QStringLiteral("echo \"$0\" > '%1'");
        QTest::newRow("fails") << QStringLiteral("echo \"$0\" > '%1'; exit 9");
    }
    void theScriptFileIsGoneAfterTheRun()
    {
        QFETCH(QString, script);
        ScriptRunner runner;
        runToEnd(runner, script.arg(marker("self")));
        const QString self = readFile(marker("self"));
        QVERIFY2(self.contains("orvex-toolkit-scripts-"), qPrintable(self));
        QVERIFY(!QFile::exists(self));
        // Nothing else is left in the folder the scripts are written to.
        QVERIFY(QDir(QFileInfo(self).absolutePath()).isEmpty());
    }

    void aRelativeInterpreterIsNotRun()
    {
        ScriptRunner runner;
        QVERIFY(
            !runner.run(++m_number, QStringLiteral("#!sh\ntouch '%1'").arg(marker("relative"))));
        QCOMPARE(runner.runningCount(), 0);
        QVERIFY(!QFile::exists(marker("relative")));
    }

private:
    QTemporaryDir m_dir;
    int m_number = 0;
    QtMessageHandler m_previousHandler = nullptr;
};

QTEST_GUILESS_MAIN(tst_ScriptRunner)
#include "tst_scriptrunner.moc"
