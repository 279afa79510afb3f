/*
 * Plays the desktop's workspace: queries are answered from fields the test sets, and requests are
 * appended to public lists without starting or opening anything. The two setters for running and
 * frontmost applications store the new state and then emit the matching signal, so observers
 * follow as they would on a real desktop. Requests are recorded whether they succeed or fail.
 */
#pragma once

#include "platform/Workspace.h"

#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>

// A desktop for unit tests: running applications are injected, every request is recorded.
class FakeWorkspace : public Workspace
{
    Q_OBJECT
public:
    using Workspace::Workspace;

    QList<RunningApplication> runningApplications() const override { return m_running; }
    std::optional<RunningApplication> frontmostApplication() const override { return m_frontmost; }
    bool activate(const RunningApplication& application) override
    {
        // Recorded before answering, so a refused activation appears in the list as well.
        activated.append(application);
        return activateAnswer;
    }
    // Recorded as an activation of the process given.
    bool activateMostRecentWindow(const RunningApplication& application) override
    {
        return activate(application);
    }

    bool launchApplication(const QString& applicationPath, QString* error = nullptr) override
    {
        launched.append(applicationPath);
        // The message is written only on failure and only if the caller passed a pointer; on
        // success the caller's string stays untouched.
        if (!launchAnswer && error)
            *error = QStringLiteral("could not launch %1").arg(applicationPath);
        return launchAnswer;
    }
    bool launchApplicationNamed(const QString& name) override
    {
        launchedNames.append(name);
        // Succeeds only for names in namedApplications. hasApplicationNamed uses a different
        // table, so a name in neither table is reported as present and yet fails to launch.
        return namedApplications.contains(name);
    }
    QString applicationPathForName(const QString& name) const override
    {
        return namedApplications.value(name);
    }
    // Every name answers unless the test says it does not.
    bool hasApplicationNamed(const QString& name) const override
    {
        return !missingApplicationNames.contains(name);
    }

    bool openUrl(const QUrl& url, QString* error = nullptr) override
    {
        openedUrls.append(url);
        // One string serves as both switch and message: empty means success, anything else is the
        // reason for the failure.
        if (!openUrlError.isEmpty() && error)
            *error = openUrlError;
        return openUrlError.isEmpty();
    }
    bool openFile(
        const QString& filePath, const QString& applicationPath, QString* error = nullptr) override
    {
        Q_UNUSED(error)
        openedFiles.append({ filePath, applicationPath });
        return true;
    }
    bool openFileWithApplicationNamed(
        const QString& filePath, const QString& applicationName) override
    {
        openedFilesWithNames.append({ filePath, applicationName });
        return true;
    }
    bool selectFile(const QString& filePath, const QString& rootFolder) override
    {
        selectedFiles.append({ filePath, rootFolder });
        return true;
    }

    QIcon iconForFile(const QString& path) const override { return icons.value(path); }
    QString displayName(const QString& path) const override
    {
        // Without an entry, the name is the file name less its last suffix: "/opt/Foo.app" gives
        // "Foo" and "a.tar.gz" gives "a.tar".
        return displayNames.value(path, QFileInfo(path).completeBaseName());
    }

    void setRunningApplications(const QList<RunningApplication>& running)
    {
        // Stored before the signal, so a slot that calls runningApplications() gets the new list.
        // The signal goes out even when the list is unchanged.
        m_running = running;
        Q_EMIT runningApplicationsChanged();
    }
    void setFrontmostApplication(const std::optional<RunningApplication>& application)
    {
        // An empty optional means that no application is in front; this too is signalled.
        m_frontmost = application;
        Q_EMIT frontmostApplicationChanged();
    }

    // What the fake answers.
    bool launchAnswer = true;
    bool activateAnswer = true;
    QHash<QString, QString> namedApplications; // name → application path
    // Consulted by hasApplicationNamed alone; adding a name here does not stop it from launching.
    QSet<QString> missingApplicationNames;
    QHash<QString, QIcon> icons;
    QHash<QString, QString> displayNames;
    // When set, opening a URL fails with this message (no browser, say).
    QString openUrlError;

    // What it was asked.
    QList<RunningApplication> activated;
    QStringList launched;
    QStringList launchedNames;
    QList<QUrl> openedUrls;
    QList<QPair<QString, QString>> openedFiles; // file, application
    QList<QPair<QString, QString>> openedFilesWithNames; // file, application name
    QList<QPair<QString, QString>> selectedFiles; // file, root folder

private:
    QList<RunningApplication> m_running;
    std::optional<RunningApplication> m_frontmost;
};
