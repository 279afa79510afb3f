#include "foundation/LogFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 kRotateSize = 1024 * 1024;

QFile* g_file = nullptr;
QByteArray g_program;
int g_terminal = -1; // the descriptor of stderr when it is a terminal

void writeMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const char* level
        = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg ? "warning: " : "";
    // The program's own category goes without saying; another one (orvex.events, qt.qpa.xcb)
    // is named.
    const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
    const QByteArray named = category.isEmpty() || category == "default" || category == "orvex"
        ? QByteArray()
        : category + ": ";
    const QByteArray line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + ' '
        + g_program + '[' + QByteArray::number(QCoreApplication::applicationPid()) + "] " + level
        + named + message.toUtf8() + '\n';
    if (g_file) {
        g_file->write(line);
        g_file->flush();
    }
    if (g_terminal >= 0) {
        // Best effort: a terminal that went away loses the line, the file keeps it.
        [[maybe_unused]] const ssize_t written = ::write(g_terminal, line.constData(), line.size());
    }
    if (type == QtFatalMsg)
        std::abort();
}

void openFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    if (QFileInfo(path).size() > kRotateSize) {
        QFile::remove(path + QStringLiteral(".old"));
        QFile::rename(path, path + QStringLiteral(".old"));
    }
    static QFile file;
    file.setFileName(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        g_file = &file;
}

} // namespace

QString LogFile::defaultPath(const QString& fileName)
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.startsWith(u'/'))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/orvex/") + fileName;
}

void LogFile::install(const QString& path, const QString& program)
{
    g_program = program.toUtf8();
    g_terminal = ::isatty(STDERR_FILENO) == 1 ? STDERR_FILENO : -1;
    openFile(path);
    qInstallMessageHandler(writeMessage);
}

void LogFile::installAndSilenceChildren(const QString& path, const QString& program)
{
    install(path, program);
    if (g_terminal >= 0)
        g_terminal = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0)
        return;
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
}
