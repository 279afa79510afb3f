#pragma once

#include "platform/PlatformService.h"
#include "platform/RunningApplication.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

// The desktop as a launcher sees it: running applications, launching and opening things,
// icons and display names.
//
// Application paths are desktop entry files (".desktop"), application directories or
// executables. Failures answer false and, where asked, a message for the log.
class Workspace : public QObject, public PlatformService<Workspace>
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Applications with a top-level window, in the window manager's order, one per process.
    virtual QList<RunningApplication> runningApplications() const = 0;
    // The application owning the active window.
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
    // Brings the application's window to the front, ignoring other applications.
    virtual bool activate(const RunningApplication& application) = 0;
    // Brings forward the window used last among all processes of the application (equal
    // applicationIdentity()), as a dock does for an application with several windows.
    virtual bool activateMostRecentWindow(const RunningApplication& application) = 0;
    // Asks every window of the application's process that the compositor lists itself
    // (RunningApplication::nativeWindowId) to close, as its close button would; false when
    // it has none, so that quitting goes the X11 way.
    virtual bool closeNativeWindows(const RunningApplication& application)
    {
        Q_UNUSED(application);
        return false;
    }

    // Launches without waiting; an application that already runs may come forward instead.
    virtual bool launchApplication(const QString& applicationPath, QString* error = nullptr) = 0;
    // A role name ("Finder", "Safari", "Mail", ...) or an application's display name.
    virtual bool launchApplicationNamed(const QString& name) = 0;
    // The application path a name of launchApplicationNamed() resolves to; empty when none.
    virtual QString applicationPathForName(const QString& name) const = 0;
    // Whether anything on this machine answers to the name (a role such as "App Store" may
    // have no application installed).
    virtual bool hasApplicationNamed(const QString& name) const = 0;

    // A file with its default application, or a URL with its scheme's handler.
    virtual bool openUrl(const QUrl& url, QString* error = nullptr) = 0;
    virtual bool openFile(
        const QString& filePath, const QString& applicationPath, QString* error = nullptr)
        = 0;
    virtual bool openFileWithApplicationNamed(
        const QString& filePath, const QString& applicationName)
        = 0;
    // Shows rootFolder in the file manager, with filePath selected unless it is empty.
    virtual bool selectFile(const QString& filePath, const QString& rootFolder) = 0;

    // A desktop entry's Icon from the theme, else the file type's icon. Null when none.
    virtual QIcon iconForFile(const QString& path) const = 0;
    // A desktop entry's Name, else the file's display name.
    virtual QString displayName(const QString& path) const = 0;

Q_SIGNALS:
    void runningApplicationsChanged();
    void frontmostApplicationChanged();
};
