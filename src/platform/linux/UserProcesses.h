#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The processes of this user by program name (the basename of /proc/PID/exe), read once, for
// windows that name their application but not their process.
class UserProcesses
{
public:
    UserProcesses();

    // The processes running a program of one of the names, oldest first.
    QList<qint64> running(const QStringList& programNames) const;
    QString executable(qint64 pid) const { return m_executables.value(pid); }

    // The program a desktop entry's Exec line starts ("env A=b foo %U" starts foo).
    static QString programOfExec(const QString& exec);

private:
    QHash<QString, QList<qint64>> m_byProgram;
    QHash<qint64, QString> m_executables;
};
