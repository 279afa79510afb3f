#pragma once

#include "foundation/DesktopEntry.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QIcon>
#include <QString>

#include <optional>

// The application entries of the XDG data directories, read by ourselves and indexed for
// matching windows to applications, and the role names a launcher uses for the desktop's own
// choices ("Finder" is the file manager, "Safari" the web browser, ...). The tables are built
// on first use and again after the applications or configuration folders change. Only the
// role names ask GIO, for the desktop's defaults: through the orvex-url-handoff helper when
// there is one, so that GIO's application database stays out of this process.
class DesktopEntryIndex
{
public:
    // defaultsHelper: the helper's path; empty to ask GIO in this process.
    explicit DesktopEntryIndex(const QString& defaultsHelper = {});
    ~DesktopEntryIndex();
    DesktopEntryIndex(const DesktopEntryIndex&) = delete;
    DesktopEntryIndex& operator=(const DesktopEntryIndex&) = delete;

    // By StartupWMClass, then desktop id from the class, then the executable against Exec
    // (of several entries running it, the one named like the window, else one that opens
    // files),
    // then the class and the resource name against Name, id and executable, ignoring case.
    std::optional<DesktopEntry> matchWindow(
        const QString& resourceClass, const QString& resourceName, const QString& executablePath);
    // Entries outside the data directories (dropped from anywhere) are read as they are.
    std::optional<DesktopEntry> entryForPath(const QString& path);
    // A role name resolved through the desktop's defaults, else an entry whose Name matches.
    QString applicationPathForName(const QString& name);

    static QIcon iconNamed(const QString& iconName);

private:
    void rebuildIfNeeded();
    void index(const DesktopEntry& entry);
    void watch(const QStringList& directories);
    QString defaultApplication(const char* contentType) const;
    void invalidate() { m_valid = false; }
    std::optional<DesktopEntry> search(const QString& key) const;
    std::optional<DesktopEntry> bestOfProgram(
        const QString& executable, const QString& resourceClass, const QString& resourceName) const;
    QString resolveName(const QString& name);

    bool m_valid = false;
    QList<DesktopEntry> m_entries;
    QHash<QString, int> m_byPath;
    QHash<QString, int> m_byId;
    QHash<QString, int> m_byWmClass;
    QHash<QString, QList<int>> m_byExecutable; // in order of precedence
    QHash<QString, int> m_byName;
    // Case-folded keys of the last resort match.
    QHash<QString, int> m_byFoldedName;
    QHash<QString, int> m_byFoldedId;
    QHash<QString, int> m_byFoldedIdPart;
    QHash<QString, int> m_byFoldedExecutable;
    QHash<QString, QString> m_roleCache;
    QHash<QString, std::optional<DesktopEntry>> m_windowCache;
    QString m_defaultsHelper;
    QFileSystemWatcher m_watcher;
};
