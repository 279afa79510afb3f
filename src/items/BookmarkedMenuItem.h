#pragma once

#include "items/MenuItem.h"

#include <QByteArray>

// An item that stands for a path the user put on the ring, found again through its bookmark:
// an application or a file. It holds the name, the bookmark and the path it resolved to, and
// makes and reads the record they share.
class BookmarkedMenuItem : public MenuItem
{
public:
    QString path() const { return m_path; }
    QByteArray bookmarkData() const { return m_bookmarkData; }

    // The record's class and the path.
    QString identity() const override;
    QString name() const override { return m_name; }
    std::optional<QVariantMap> dictionaryRepresentation() const override;
    bool renewedWhileReading() const override { return m_renewed; }

protected:
    BookmarkedMenuItem() = default;
    // A dropped or chosen path, named as the desktop names it.
    explicit BookmarkedMenuItem(const QString& path);

    // The record's "class".
    virtual QString recordClass() const = 0;
    // False (and logged) when the record has no bookmark or it no longer resolves.
    bool readRecord(const QVariantMap& record);
    // The workspace icon, kept in the image cache; the program's artwork named fallback when
    // the icon theme has none.
    QImage cachedIcon(const QString& fallback) const;

    QString m_name;
    QByteArray m_bookmarkData;
    bool m_renewed = false;
    QString m_path; // resolved from the bookmark
};
