#include "platform/linux/UserProcesses.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

UserProcesses::UserProcesses()
{
    const uid_t user = ::getuid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        struct stat info = {};
        const QByteArray path = "/proc/" + entry.toLatin1();
        if (::stat(path.constData(), &info) != 0 || info.st_uid != user)
            continue;
        const QString executable
            = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (executable.isEmpty())
            continue;
        m_executables.insert(pid, executable);
        m_byProgram[QFileInfo(executable).fileName()].append(pid);
    }
    for (QList<qint64>& pids : m_byProgram)
        std::sort(pids.begin(), pids.end());
}

QList<qint64> UserProcesses::running(const QStringList& programNames) const
{
    QList<qint64> pids;
    for (const QString& name : programNames) {
        for (const qint64 pid : m_byProgram.value(name)) {
            if (!pids.contains(pid))
                pids.append(pid);
        }
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

QString UserProcesses::programOfExec(const QString& exec)
{
    const QStringList words = exec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool afterEnv = false;
    for (const QString& word : words) {
        if (word == QLatin1String("env") && !afterEnv) {
            afterEnv = true;
            continue;
        }
        if (afterEnv && word.contains(QLatin1Char('=')))
            continue;
        QString program = word;
        program.remove(QLatin1Char('"'));
        return QFileInfo(program).fileName();
    }
    return {};
}
