#include "toolkit/ScriptRunner.h"

#include "foundation/Log.h"
#include "toolkit/ScriptCommand.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {
QString scriptDirectoryTemplate()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The runtime location can be empty, for instance in a session without a runtime directory.
    // QTemporaryDir replaces the six X with random characters.
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + QStringLiteral("/orvex-toolkit-scripts-XXXXXX");
}

// What a script printed, kept up to a bound.
struct Output
{
    QByteArray text;
    qint64 dropped = 0;

    void append(const QByteArray& bytes)
    {
        // With 65000 bytes kept and 1000 arriving, room is 536: 536 bytes are added and 464
        // counted as dropped. Once the bound is reached room stays 0 and everything further is
        // only counted.
        const qsizetype room = qMax<qsizetype>(0, ScriptRunner::kMaxLoggedOutput - text.size());
        text += bytes.left(room);
        dropped += bytes.size() - qMin(room, bytes.size());
    }
};
} // namespace

ScriptRunner::ScriptRunner(QObject* parent)
    : QObject(parent)
    , m_scriptDir(scriptDirectoryTemplate())
    , m_workingDirectory(QDir::homePath())
{ }

ScriptRunner::~ScriptRunner()
{
    // Only the processes made in run() are direct children of this kind. Those that have ended but
    // await deleteLater() are passed over by the state check.
    const QList<QProcess*> processes = findChildren<QProcess*>(Qt::FindDirectChildrenOnly);
    for (QProcess* process : processes) {
        if (process->state() == QProcess::NotRunning)
            continue;
        ORVEX_LOG() << "the toolkit quits: ending a script that still runs";
        // Without this, finished would run the closing step and emit scriptFinished from an object
        // that is being destroyed.
        disconnect(process, nullptr, this, nullptr);
        signalGroup(process, SIGTERM);
        // The wait is per script, so three stubborn ones hold up quitting for about three seconds.
        // The QProcess destructor kills what still runs after that.
        process->waitForFinished(1000);
    }
}

QString ScriptRunner::writeScriptFile(int number, const QString& script)
{
    if (!m_scriptDir.isValid())
        return {};
    // The running number keeps the files of scripts running at once apart: the first is script-1.
    const QString path = m_scriptDir.filePath(QStringLiteral("script-%1").arg(number));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || file.write(script.toUtf8()) != script.toUtf8().size())
        return {};
    return path;
}

bool ScriptRunner::run(int number, const QString& script)
{
    const std::optional<ScriptCommand> command = ScriptCommand::forScript(script);
    if (!command) {
        ORVEX_WARN() << "script" << number << "not run: its #! line names no absolute path";
        return false;
    }
    const QString file = writeScriptFile(number, script);
    if (file.isEmpty()) {
        ORVEX_WARN() << "script" << number << "not run: cannot write it to" << m_scriptDir.path();
        return false;
    }

    auto* process = new QProcess(this);
    process->setProgram(command->program);
    process->setArguments(command->arguments + QStringList { file });
    process->setWorkingDirectory(m_workingDirectory);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::MergedChannels);
    // Its own process group, so that ending the script ends what it started in the foreground.
    process->setChildProcessModifier([] { ::setpgid(0, 0); });
    watch(process, number, file);
    process->start();
    ORVEX_LOG() << "script" << number << "started with" << command->program;
    return true;
}

void ScriptRunner::watch(QProcess* process, int number, const QString& file)
{
    ++m_running;
    auto output = std::make_shared<Output>();
    auto timedOut = std::make_shared<bool>(false);
    connect(process, &QProcess::readyRead, this,
        [process, output] { output->append(process->readAll()); });

    // Runs once per script: QProcess emits no finished after FailedToStart, and the error handler
    // ignores the other errors. The copies held by both handlers share the same output and flag.
    const auto done = [this, process, number, file, output, timedOut](int exitCode, bool ran) {
        output->append(process->readAll());
        QFile::remove(file);
        if (!output->text.isEmpty())
            ORVEX_LOG() << "script" << number << "output:\n" + QString::fromUtf8(output->text);
        if (output->dropped > 0)
            ORVEX_LOG() << "script" << number << "printed" << output->dropped << "bytes more";
        if (ran)
            ORVEX_LOG() << "script" << number << "ended with status" << exitCode;
        // Lowered before the signal, so that a slot asking runningCount() no longer finds this
        // script in it.
        --m_running;
        process->deleteLater();
        // The flag and the code are independent: a script that catches SIGTERM and exits with 0 is
        // reported as 0 and timed out.
        Q_EMIT scriptFinished(number, exitCode, *timedOut);
    };
    connect(process, &QProcess::finished, this,
        [process, number, timedOut, done](int exitCode, QProcess::ExitStatus status) {
            const bool normal = status == QProcess::NormalExit;
            if (!normal && !*timedOut)
                ORVEX_LOG() << "script" << number << "ended by a signal";
            // The exit code means nothing after a signal, so -1 stands in for it.
            done(normal ? exitCode : -1, normal);
        });
    connect(process, &QProcess::errorOccurred, this,
        [process, number, done](QProcess::ProcessError error) {
            // A crash is followed by finished, which does the closing; handling it here as well
            // would lower the count twice.
            if (error != QProcess::FailedToStart)
                return;
            ORVEX_WARN() << "script" << number << "could not start:" << process->errorString();
            done(-1, false);
        });

    // The process is the timer's context, so deleting it cancels the timer. The limit is copied,
    // so a later setTimeLimit() leaves running scripts alone.
    QTimer::singleShot(m_timeLimit, process, [process, number, timedOut, limit = m_timeLimit] {
        *timedOut = true;
        ORVEX_WARN() << "script" << number << "ran past its limit of"
                     << std::chrono::duration_cast<std::chrono::seconds>(limit).count()
                     << "s: ending it";
        signalGroup(process, SIGTERM);
        QTimer::singleShot(kGracePeriod, process, [process] { signalGroup(process, SIGKILL); });
    });
}

// The child leads its own group, so its process id is also the group id and the negated id reaches
// the whole group.
void ScriptRunner::signalGroup(QProcess* process, int signal)
{
    // The id is 0 once the process has ended. The check matters because kill() with 0 would signal
    // the toolkit's own group, and with -1 every process the user may signal.
    const qint64 pid = process->processId();
    if (pid > 1)
        ::kill(-pid_t(pid), signal);
}
