#pragma once

#include "items/HiddenRecords.h"
#include "items/MenuItem.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>
#include <set>

// The ordered list of the items kept on the ring, and the file it lives in. Nothing here
// saves by itself except refresh(); callers persist() after each change.
//
// The file may hold more than the ring shows. A record that makes no item now (its file is
// away, its kind is unknown to this version) or an item that is not available (a role no
// installed application fills) is kept and written back unchanged, but is not
// in this list. Positions here (count(), objectAtIndex(), insertObject(), ...) are ring
// positions and count only the items. In the file, a hidden record stands right after the item
// that stood before it when it was read (first, when nothing did); when that item is removed,
// it stays after the item before that one. So inserting, removing and moving items (removing,
// then inserting elsewhere) and persist() never move a hidden record past its other
// neighbours, and nothing leaves the file unless the user removes it. Only entries that are
// not records at all (not dictionaries) and the Finder record while the Finder is off are
// dropped.
class MenuItemArray
{
public:
    // Reads the list at once.
    MenuItemArray();
    // A list over another file, for tests and tools.
    explicit MenuItemArray(const QString& filePath);

    QString filePath() const { return m_filePath; }
    // $XDG_DATA_HOME/orvex/menuItems.plist, its folder made; empty when it cannot be.
    static QString standardFilePath();

    // Reloads from disk. False when the caller should persist(): entries were dropped, or a
    // bookmark was renewed (its file moved or was replaced).
    bool refresh();
    // Whether the file is still as the last refresh() found it or persist() left it (same
    // file, size and time of change), so that a caller who changed nothing since can keep
    // what it holds.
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
    // Records kept in the file but not shown.
    qsizetype hiddenRecordCount() const { return m_hidden.count(); }
    // Puts the members of the collection at index where it stands, in their order, with the
    // members it does not show kept in their places among them. The collection leaves without
    // willBeRemoved(): its members live on. False when there is no collection at index.
    bool dissolveCollection(quint64 index);
    QList<MenuItemPtr>::const_iterator begin() const { return m_menuItems.cbegin(); }
    QList<MenuItemPtr>::const_iterator end() const { return m_menuItems.cend(); }

    // What tells two versions of the list file apart: the same stamp means the same file.
    struct FileStamp
    {
        bool exists = false;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 changedNs = 0; // time of the last change, in ns since the epoch
        bool operator==(const FileStamp&) const = default;
    };
    // Tests replace where stamps come from (null: the file system), to make two versions
    // of a file look alike as they do when changed within one tick of the file clock.
    using StampSource = FileStamp (*)(const QString& path);
    static void setStampSourceForTesting(StampSource source);

private:
    // The stamp is the file's as taken before reading.
    std::optional<QVariantList> readListFile(const FileStamp& stamp);
    FileStamp fileStamp() const;
    // Into the list when the item is there and available, else kept hidden in its place.
    void appendOrHide(MenuItemPtr item, const QVariantMap& record);

    QString m_filePath;
    // Set when an unreadable list file could not be moved aside: it is never written over.
    bool m_unreadableFileKept = false;
    QList<MenuItemPtr> m_menuItems;
    HiddenRecords m_hidden;
    FileStamp m_refreshStamp;
    bool m_lastRefreshTookEverything = true;
};
