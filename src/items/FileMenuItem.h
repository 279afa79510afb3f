#pragma once

#include "items/BookmarkedMenuItem.h"

// A file or folder the user put on the ring, found again through its bookmark.
class FileMenuItem : public BookmarkedMenuItem
{
public:
    explicit FileMenuItem(const QString& path);
    // Empty (and logged) when the record has no bookmark or it no longer resolves.
    static MenuItemPtr withDictionaryRepresentation(const QVariantMap& record);

    bool isDirectory() const;

    QImage image() override;
    // Shows a folder in the file manager, opens a file with its default application.
    void open() override;
    std::optional<QStringList> openWithAppPaths() const override;
    void openWithAppPath(const QString& applicationPath) override;

private:
    FileMenuItem() = default;

    QString recordClass() const override { return QStringLiteral("FileMenuItem"); }
};
