#pragma once

#include <QIcon>
#include <QString>
#include <QtGlobal>

// A running application as the desktop shows it: one process with at least one top-level
// window. A value; two handles are equal when they name the same process.
class RunningApplication
{
public:
    enum class ActivationPolicy {
        Regular, // has a normal window the user can switch to
        Accessory, // only panels, docks, skip-taskbar windows
    };

    RunningApplication() = default;
    explicit RunningApplication(qint64 processIdentifier)
        : m_processIdentifier(processIdentifier)
    { }

    bool isValid() const { return m_processIdentifier > 0; }

    qint64 processIdentifier() const { return m_processIdentifier; }
    // The desktop entry matched to the process (or its application directory); empty when none.
    QString desktopEntryPath() const { return m_desktopEntryPath; }
    void setDesktopEntryPath(const QString& path) { m_desktopEntryPath = path; }
    // /proc/PID/exe resolved; empty when unknown.
    QString executablePath() const { return m_executablePath; }
    void setExecutablePath(const QString& path) { m_executablePath = path; }
    // The desktop id ("org.gnome.Nautilus.desktop"); empty when no entry matched.
    QString desktopId() const { return m_desktopId; }
    void setDesktopId(const QString& id) { m_desktopId = id; }
    // The entry's Name, else the window class or title.
    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString& name) { m_displayName = name; }
    // Null when the application has no icon.
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon) { m_icon = icon; }
    ActivationPolicy activationPolicy() const { return m_activationPolicy; }
    void setActivationPolicy(ActivationPolicy policy) { m_activationPolicy = policy; }
    // The X window activating the application raises; 0 when unknown.
    quint64 windowId() const { return m_windowId; }
    void setWindowId(quint64 id) { m_windowId = id; }
    // The compositor's own window (NativeWindows) activating the application raises, for an
    // application that draws on the compositor directly; 0 for none.
    quint64 nativeWindowId() const { return m_nativeWindowId; }
    void setNativeWindowId(quint64 id) { m_nativeWindowId = id; }

    // What the process is an instance of: its desktop entry, else its executable, else only
    // itself. Processes with equal identities are one application to the user.
    QString applicationIdentity() const
    {
        if (!m_desktopEntryPath.isEmpty())
            return m_desktopEntryPath;
        if (!m_executablePath.isEmpty())
            return m_executablePath;
        return QStringLiteral("pid:%1").arg(m_processIdentifier);
    }

    friend bool operator==(const RunningApplication& a, const RunningApplication& b)
    {
        return a.m_processIdentifier == b.m_processIdentifier;
    }

private:
    qint64 m_processIdentifier = 0;
    QString m_desktopEntryPath;
    QString m_executablePath;
    QString m_desktopId;
    QString m_displayName;
    QIcon m_icon;
    ActivationPolicy m_activationPolicy = ActivationPolicy::Regular;
    quint64 m_windowId = 0;
    quint64 m_nativeWindowId = 0;
};
