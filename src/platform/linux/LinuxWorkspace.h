#pragma once

#include "platform/Workspace.h"

#include <QHash>

#include <memory>

class DesktopEntryIndex;
class NativeWindows;
class UserProcesses;
class X11ClientList;

// The Linux desktop: running applications from the window manager's client list and, in a
// Wayland session, the compositor's own windows, matched to desktop entries; launching and opening
// through GIO; revealing through the file manager's D-Bus interface.
//
// Launching an application that already runs brings it forward instead, as launchers on
// other systems do.
class LinuxWorkspace : public Workspace
{
    Q_OBJECT
public:
    // The client list (and the native windows, where there are any) must outlive the
    // workspace. defaultsHelper: the orvex-url-handoff helper that names the desktop's default
    // applications; empty to ask GIO in this process.
    explicit LinuxWorkspace(X11ClientList* clients, const QString& defaultsHelper = {},
        NativeWindows* nativeWindows = nullptr, QObject* parent = nullptr);
    ~LinuxWorkspace() override;

    QList<RunningApplication> runningApplications() const override;
    std::optional<RunningApplication> frontmostApplication() const override;
    bool activate(const RunningApplication& application) override;
    bool activateMostRecentWindow(const RunningApplication& application) override;
    bool closeNativeWindows(const RunningApplication& application) override;

    bool launchApplication(const QString& applicationPath, QString* error = nullptr) override;
    bool launchApplicationNamed(const QString& name) override;
    QString applicationPathForName(const QString& name) const override;
    bool hasApplicationNamed(const QString& name) const override
    {
        return !applicationPathForName(name).isEmpty();
    }

    bool openUrl(const QUrl& url, QString* error = nullptr) override;
    bool openFile(
        const QString& filePath, const QString& applicationPath, QString* error = nullptr) override;
    bool openFileWithApplicationNamed(
        const QString& filePath, const QString& applicationName) override;
    bool selectFile(const QString& filePath, const QString& rootFolder) override;

    QIcon iconForFile(const QString& path) const override;
    QString displayName(const QString& path) const override;

    // Reads the window manager's list afresh. runningApplications() answers this list and
    // keeps it until the client list changes, as items ask it again and again.
    QList<RunningApplication> readRunningApplications() const;

private:
    bool start(const QString& applicationPath, const QStringList& files, QString* error);
    bool activateRunning(const QString& applicationPath);
    // Native windows whose process is not among the X11 clients' join the list, one
    // application per process; a window whose process cannot be found is left out.
    void appendNativeApplications(
        QList<RunningApplication>& applications, QHash<qint64, qsizetype>& byPid) const;
    bool revealOverDBus(const QString& method, const QString& path);
    QIcon entryIcon(const QString& iconName) const;
    // The first of a file type's icon names the theme has; empty for none.
    QString firstThemeIcon(const QStringList& names) const;
    // For applications whose desktop entry gives none, or that have no entry.
    QIcon windowIcon(quint32 window) const;
    // Why an address did not open, in words a user can act on.
    static QString whyNotOpened(const QUrl& url, const QString& gioMessage);

    X11ClientList* m_clients;
    NativeWindows* m_nativeWindows;
    quint64 m_nativeGeneration = 0;
    mutable quint64 m_runningNativeGeneration = 0;
    std::unique_ptr<DesktopEntryIndex> m_entries;
    mutable QHash<QString, QIcon> m_iconCache;
    mutable QHash<QString, QString> m_themeIconChoice;
    mutable QHash<quint32, QIcon> m_windowIcons;
    mutable QList<RunningApplication> m_running;
    // The process of each client window, from the same reading as m_running.
    mutable QHash<quint32, qint64> m_windowPids;
    // The process of each native window, from the same reading.
    mutable QHash<quint64, qint64> m_nativeWindowPids;
    mutable quint64 m_runningGeneration = 0;
    mutable bool m_runningValid = false;
};
