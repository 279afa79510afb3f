#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

// A private headless sway for one test, in a runtime directory of its own, stopped with the
// object. sway refuses to run as root, so tests that need one run as the unprivileged user
// (orvex_add_test UNPRIVILEGED) and skip where there is none.
class HeadlessSway
{
public:
    explicit HeadlessSway(const QByteArray& extraConfig = {}) { start(extraConfig); }
    ~HeadlessSway() { stop(); }
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    // Empty when sway can run here; else why not.
    static QString unavailableReason()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sway")).isEmpty())
            return QStringLiteral("sway is not installed");
        if (geteuid() == 0)
            return QStringLiteral("sway does not run as root and there is no unprivileged user");
        return {};
    }

    bool isRunning() const { return m_process.state() == QProcess::Running && !m_socket.isEmpty(); }
    // An absolute path, which wl_display_connect and WAYLAND_DISPLAY take as they are.
    QByteArray socket() const { return m_socket; }
    QString runtimeDir() const { return m_dir.path(); }
    qint64 pid() const { return m_process.processId(); }

    // Runs swaymsg against this sway; answers its output, empty on failure.
    QByteArray message(const QStringList& args) const
    {
        QProcess swaymsg;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SWAYSOCK"), ipcSocket());
        swaymsg.setProcessEnvironment(env);
        swaymsg.start(QStringLiteral("swaymsg"), args);
        if (!swaymsg.waitForFinished(5000) || swaymsg.exitCode() != 0)
            return {};
        return swaymsg.readAllStandardOutput();
    }

    QString ipcSocket() const
    {
        const QStringList found
            = QDir(m_dir.path()).entryList({ QStringLiteral("sway-ipc.*.sock") }, QDir::System);
        return found.isEmpty() ? QString() : m_dir.filePath(found.first());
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
    void start(const QByteArray& extraConfig)
    {
        if (!unavailableReason().isEmpty() || !m_dir.isValid())
            return;
        QFile config(m_dir.filePath(QStringLiteral("config")));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write("output HEADLESS-1 resolution 1280x800\nxwayland disable\n" + extraConfig);
        config.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("DISPLAY"));
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("sway.log")));
        m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("sway.log")));
        m_process.start(QStringLiteral("sway"), { QStringLiteral("-c"), config.fileName() });
        if (!m_process.waitForStarted(5000))
            return;
        // sway makes its socket and then its IPC socket once it runs.
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            const QStringList sockets
                = QDir(m_dir.path()).entryList({ QStringLiteral("wayland-?") }, QDir::System);
            if (!sockets.isEmpty() && !ipcSocket().isEmpty()) {
                m_socket = QFile::encodeName(m_dir.filePath(sockets.first()));
                return;
            }
            QThread::msleep(5);
        }
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_socket;
};
