#pragma once

#include "items/MenuItem.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>
#include <set>

// The ordered list of the items kept on the ring, and the file it lives in. Nothing here
// saves by itself except refresh(); callers persist() after each change.
class MenuItemArray
{
public:
    // Reads the list at once.
    MenuItemArray();
    // A list over another file, for tests and tools.
    explicit MenuItemArray(const QString& filePath);

    QString filePath() const { return m_filePath; }

    // Reloads from disk. False when records were dropped and the caller should persist().
    bool refresh();
    // Whether the file is still as the last refresh() found it (same file, size and time of
    // change), so that a caller who changed nothing since can keep what it read.
    bool fileUnchangedSinceRefresh() const;
    // What the last refresh() answered.
    bool lastRefreshTookEverything() const { return m_lastRefreshTookEverything; }
    // Writes every item but running applications, atomically, as an XML property list.
    void persist();

    quint64 count() const { return quint64(m_menuItems.size()); }
    // Compares objects, not identities. kNotFound when absent.
    quint64 indexOfObject(const MenuItem* item) const;
    MenuItemPtr objectAtIndex(qint64 index) const;
    void addObject(MenuItemPtr item);
    // index == count() appends.
    void insertObject(MenuItemPtr item, quint64 index);
    void removeObject(const MenuItem* item);
    void removeObjectAtIndex(quint64 index);
    void removeObjectsAtIndexes(const std::set<quint64>& indexes);

    const QList<MenuItemPtr>& menuItems() const { return m_menuItems; }
    QList<MenuItemPtr>::const_iterator begin() const { return m_menuItems.cbegin(); }
    QList<MenuItemPtr>::const_iterator end() const { return m_menuItems.cend(); }

private:
    struct FileStamp
    {
        bool exists = false;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 changedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };

    // The stamp is the file's as taken before reading.
    std::optional<QVariantList> readListFile(const FileStamp& stamp);
    FileStamp fileStamp() const;

    QString m_filePath;
    // Set when an unreadable list file could not be moved aside: it is never written over.
    bool m_unreadableFileKept = false;
    QList<MenuItemPtr> m_menuItems;
    FileStamp m_refreshStamp;
    bool m_lastRefreshTookEverything = true;
};
