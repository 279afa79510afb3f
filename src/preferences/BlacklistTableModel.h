#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// The blacklist as a table of icon and name. It keeps no copy: every question reads the list
// from the settings store again.
class BlacklistTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static inline const QString kIconColumn = QStringLiteral("icon");
    static inline const QString kNameColumn = QStringLiteral("name");

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QString columnIdentifier(int column);
    // The icon for "icon"; for "name" a desktop entry's Name, the last component of any other
    // path (extension included); nothing otherwise.
    QVariant objectValue(const QString& columnIdentifier, int row) const;
    QString pathAt(int row) const;

    // After the stored list changed.
    void reload();

private:
    QStringList entries() const;
};
