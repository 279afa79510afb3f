#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <chrono>

class QProcess;

// Runs confirmed scripts (ScriptCommand), each in its own process group, from the user's home
// directory, with nothing to read on stdin. The toolkit never waits for one: several run at
// once, each is ended after the time limit, and what each one printed and how it ended goes to
// the log under a running number, never with the script's text.
class ScriptRunner : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit = std::chrono::minutes(10);
    // A script's output past this is counted, not logged.
    static constexpr qsizetype kMaxLoggedOutput = 64 * 1024;
    // Between asking a script to end and ending it.
    static constexpr std::chrono::milliseconds kGracePeriod = std::chrono::seconds(5);

    explicit ScriptRunner(QObject* parent = nullptr);
    // Scripts still running are asked to end (SIGTERM to their process group).
    ~ScriptRunner() override;

    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }
    void setWorkingDirectory(const QString& directory) { m_workingDirectory = directory; }

    // Starts the script and returns at once; false when it could not be started. number is
    // the one the log has given the script since it arrived.
    bool run(int number, const QString& script);
    int runningCount() const { return m_running; }

Q_SIGNALS:
    // timedOut: it was ended for running past the limit.
    void scriptFinished(int number, int exitCode, bool timedOut);

private:
    QString writeScriptFile(int number, const QString& script);
    void watch(QProcess* process, int number, const QString& file);
    static void signalGroup(QProcess* process, int signal);

    QTemporaryDir m_scriptDir;
    QString m_workingDirectory;
    std::chrono::milliseconds m_timeLimit = kDefaultTimeLimit;
    int m_running = 0;
};
