#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

#include <optional>

// The desktop entries GIO knows, indexed for matching windows to applications, and the
// role names a launcher uses for the desktop's own choices ("Finder" is the file manager,
// "Safari" the web browser, ...). Rebuilt when GIO reports that entries or defaults changed.
class DesktopEntryIndex
{
public:
    struct Entry
    {
        QString path;
        QString id;
        QString name;
        QString iconName; // a theme name or an absolute path
    };

    DesktopEntryIndex();
    ~DesktopEntryIndex();
    DesktopEntryIndex(const DesktopEntryIndex&) = delete;
    DesktopEntryIndex& operator=(const DesktopEntryIndex&) = delete;

    // By StartupWMClass, then desktop id from the class, then the executable against Exec.
    std::optional<Entry> matchWindow(
        const QString& resourceClass, const QString& resourceName, const QString& executablePath);
    std::optional<Entry> entryForPath(const QString& path);
    // A role name resolved through the desktop's defaults, else an entry whose Name matches.
    QString applicationPathForName(const QString& name);

    static QIcon iconNamed(const QString& iconName);

private:
    void rebuildIfNeeded();
    void invalidate() { m_valid = false; }
    QString resolveName(const QString& name);

    bool m_valid = false;
    QList<Entry> m_entries;
    QHash<QString, int> m_byPath;
    QHash<QString, int> m_byId;
    QHash<QString, int> m_byWmClass;
    QHash<QString, int> m_byExecutable;
    QHash<QString, int> m_byName;
    QHash<QString, QString> m_roleCache;
    QHash<QString, std::optional<Entry>> m_windowCache;
    unsigned long m_monitorHandler = 0;
    void* m_monitor = nullptr;
};
