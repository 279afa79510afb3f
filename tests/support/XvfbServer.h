#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

// A private virtual X display for one test: started on a free display number (or the one
// given, to bring a display back), stopped with the object.
class XvfbServer
{
public:
    explicit XvfbServer(int display = -1) { start(display); }
    ~XvfbServer() { stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    static bool isAvailable() { return !QStandardPaths::findExecutable("Xvfb").isEmpty(); }

    bool isRunning() const { return m_process.state() == QProcess::Running && m_display >= 0; }
    int display() const { return m_display; }
    QByteArray name() const { return ":" + QByteArray::number(m_display); }

    // Without a number, one from a range of our own: displays picked by -displayfd are the
    // lowest free ones, which other test runs on the machine take again at once after a stop.
    void start(int display = -1)
    {
        if (display >= 0) {
            startOn(display);
            return;
        }
        const int base = 200 + int(QCoreApplication::applicationPid() % 500);
        for (int i = 0; i < 20 && !isRunning(); ++i)
            startOn(base + i);
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

private:
    void startOn(int display)
    {
        const QStringList args { QStringLiteral(":%1").arg(display), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp"), QStringLiteral("-displayfd"), QStringLiteral("1") };
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("Xvfb"), args);
        m_display = -1;
        if (!m_process.waitForStarted(5000))
            return;
        // Xvfb writes the number once it listens, or exits when the display is taken.
        QByteArray line;
        while (!line.contains('\n') && m_process.waitForReadyRead(10000))
            line += m_process.readAllStandardOutput();
        bool ok = false;
        const int number = line.trimmed().toInt(&ok);
        if (ok) {
            m_display = number;
        } else {
            m_process.waitForFinished(2000);
        }
    }

    QProcess m_process;
    int m_display = -1;
};
