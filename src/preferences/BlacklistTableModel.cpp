/*
 * Presents the stored blacklist as a flat, read-only table in which a row number is an index into
 * the stored list. data() turns a column and role into a column identifier and lets objectValue()
 * find the value through pathAt(). Code that changes the stored list must call reload()
 * afterwards, or views go on showing the old rows.
 */
#include "preferences/BlacklistTableModel.h"

#include "platform/Workspace.h"
#include "settings/AppSettings.h"

#include <QFileInfo>
#include <QIcon>

QStringList BlacklistTableModel::entries() const
{
    return AppSettings::sharedInstance().blacklistedApplications();
}

int BlacklistTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(entries().size());
}

int BlacklistTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QString BlacklistTableModel::columnIdentifier(int column)
{
    switch (column) {
    case 0:
        return kIconColumn;
    case 1:
        return kNameColumn;
    default:
        return {};
    }
}

QString BlacklistTableModel::pathAt(int row) const
{
    const QStringList list = entries();
    // A row outside the list gives an empty path, which objectValue() answers with an empty value.
    return (row >= 0 && row < list.size()) ? list.at(row) : QString();
}

QVariant BlacklistTableModel::objectValue(const QString& columnIdentifier, int row) const
{
    const QString path = pathAt(row);
    if (path.isEmpty())
        return {};
    if (columnIdentifier == kIconColumn)
        return Workspace::instance()->iconForFile(path);
    if (columnIdentifier == kNameColumn) {
        // A desktop entry by its Name, as menus show it; the stored path stays the key.
        const QString fileName = QFileInfo(path).fileName();
        if (!path.endsWith(QLatin1String(".desktop")))
            return fileName;
        const QString name = Workspace::instance()->displayName(path);
        return name.isEmpty() ? fileName : name;
    }
    return {};
}

QVariant BlacklistTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QString column = columnIdentifier(index.column());
    if (role == Qt::DecorationRole && column == kIconColumn)
        return objectValue(column, index.row());
    if (role == Qt::DisplayRole && column == kNameColumn)
        return objectValue(column, index.row());
    if (role == Qt::ToolTipRole)
        return pathAt(index.row());
    return {};
}

void BlacklistTableModel::reload()
{
    // There is nothing to swap between the two calls; they make the views drop their selection and
    // ask for all rows again.
    beginResetModel();
    endResetModel();
}
