#pragma once

#include "browser/DirectoryEntry.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>

// The entries the folder browser shows. Icons are looked up only when a cell asks for one,
// that is for the cells on screen, and kept until the entries change.
class DirectoryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { PathRole = Qt::UserRole + 1, EntryRole };

    using QAbstractListModel::QAbstractListModel;

    void clear();
    void append(const DirectoryEntries& entries);
    const DirectoryEntries& entries() const { return m_entries; }
    DirectoryEntry entry(const QModelIndex& index) const;
    int iconLookups() const { return m_iconLookups; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QIcon iconFor(const DirectoryEntry& entry) const;

    DirectoryEntries m_entries;
    mutable QHash<QString, QIcon> m_icons;
    mutable int m_iconLookups = 0;
};
