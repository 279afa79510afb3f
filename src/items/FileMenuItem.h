#pragma once

#include "items/MenuItem.h"

#include <QByteArray>

// A file or folder the user put on the ring, found again through its bookmark.
class FileMenuItem : public MenuItem
{
public:
    explicit FileMenuItem(const QString& path);
    // Empty (and logged) when the record has no bookmark or it no longer resolves.
    static MenuItemPtr withDictionaryRepresentation(const QVariantMap& record);

    QString path() const { return m_path; }
    QByteArray bookmarkData() const { return m_bookmarkData; }
    bool isDirectory() const;

    QString identity() const override;
    QString name() const override { return m_name; }
    QImage image() override;
    // Shows a folder in the file manager, opens a file with its default application.
    void open() override;
    std::optional<QStringList> openWithAppPaths() const override;
    void openWithAppPath(const QString& applicationPath) override;
    std::optional<QVariantMap> dictionaryRepresentation() const override;
    bool renewedWhileReading() const override { return m_renewed; }

private:
    FileMenuItem() = default;

    QString m_name;
    QByteArray m_bookmarkData;
    bool m_renewed = false;
    QString m_path;
};
