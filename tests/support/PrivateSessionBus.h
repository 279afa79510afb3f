#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

// A session bus of one test's own (dbus-daemon), stopped with the object.
class PrivateSessionBus
{
public:
    PrivateSessionBus()
    {
        m_process.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1") });
        if (!m_process.waitForStarted(5000))
            return;
        while (!m_process.canReadLine() && m_process.waitForReadyRead(5000)) { }
        m_address = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~PrivateSessionBus()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    static bool isAvailable() { return !QStandardPaths::findExecutable("dbus-daemon").isEmpty(); }
    // Empty when the daemon did not start.
    QString address() const { return m_address; }

private:
    QProcess m_process;
    QString m_address;
};
