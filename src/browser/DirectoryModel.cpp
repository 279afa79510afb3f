/*
 * Keeps the listed entries as a flat list and answers the view's requests for names, paths and
 * icons. Rows are added at the end by append and removed together by clear. Icons are found on the
 * first DecorationRole request and cached by path in mutable members, since data() is const.
 */
#include "browser/DirectoryModel.h"

#include "items/ItemArtwork.h"
#include "platform/Workspace.h"

#include <QPixmap>

void DirectoryModel::clear()
{
    beginResetModel();
    m_entries.clear();
    m_icons.clear();
    endResetModel();
}

void DirectoryModel::append(const DirectoryEntries& entries)
{
    // Without entries the last row below would come before the first, which is not a valid range.
    if (entries.isEmpty())
        return;
    // Both ends are inclusive: 2000 entries after 48 are rows 48 to 2047.
    beginInsertRows({}, int(m_entries.size()), int(m_entries.size() + entries.size() - 1));
    m_entries.append(entries);
    endInsertRows();
}

DirectoryEntry DirectoryModel::entry(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    return m_entries.at(index.row());
}

int DirectoryModel::rowCount(const QModelIndex& parent) const
{
    // Entries have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant DirectoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const DirectoryEntry& entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return entry.name;
    case Qt::AccessibleTextRole:
        return entry.name;
    case Qt::DecorationRole:
        return iconFor(entry);
    case PathRole:
        return entry.path;
    default:
        return {};
    }
}

QIcon DirectoryModel::iconFor(const DirectoryEntry& entry) const
{
    const auto cached = m_icons.constFind(entry.path);
    if (cached != m_icons.constEnd())
        return *cached;
    ++m_iconLookups;
    QIcon icon = Workspace::instance()->iconForFile(entry.path);
    if (icon.isNull()) {
        const QString artwork
            = entry.entersOnClick() ? QStringLiteral("Folder") : QStringLiteral("Document");
        QImage image = ItemArtwork::image(artwork);
        if (image.isNull())
            image = ItemArtwork::image(QStringLiteral("Default"));
        icon = QIcon(QPixmap::fromImage(image));
    }
    // Fallback artwork is cached as well, so a path without an icon of its own is not looked up
    // again.
    m_icons.insert(entry.path, icon);
    return icon;
}
