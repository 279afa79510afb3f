/*
 * Takes over Qt's messages and writes each as one stamped entry to a log file and, if there is
 * one, to the terminal. install() prepares the directory, moves a large log aside and opens the
 * file before it sets the handler, which reaches the file through a global pointer.
 */
#include "toolkit/ToolkitLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace {
// Compared only in install(), so a long run can grow the log past this size.
constexpr qint64 kRotateSize = 1024 * 1024;

QFile* g_file = nullptr;
bool g_toTerminal = false;

void writeMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const char* level
        = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg ? "warning: " : "";
    const QByteArray line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8()
        + " orvex-toolkit[" + QByteArray::number(QCoreApplication::applicationPid()) + "] " + level
        + message.toUtf8() + '\n';
    if (g_file) {
        g_file->write(line);
        // Flushed per message, so the last lines before a crash are in the file.
        g_file->flush();
    }
    if (g_toTerminal)
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    if (type == QtFatalMsg)
        std::abort();
}
} // namespace

QString ToolkitLog::defaultPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset variable is empty and fails this test as well as a relative path does.
    if (!state.startsWith(u'/'))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/orvex/toolkit.log");
}

void ToolkitLog::install(const QString& path)
{
    g_toTerminal = ::isatty(STDERR_FILENO) == 1;
    QDir().mkpath(QFileInfo(path).path());
    if (QFileInfo(path).size() > kRotateSize) {
        // QFile::rename() does not replace an existing file, so the older log has to go first.
        QFile::remove(path + QStringLiteral(".old"));
        QFile::rename(path, path + QStringLiteral(".old"));
    }
    // Static, because the handler uses it until the process ends. If it cannot be opened, g_file
    // stays null and only the terminal gets messages.
    static QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        g_file = &file;
    qInstallMessageHandler(writeMessage);
}
