#pragma once

#include <QImage>
#include <QString>

// The user's custom item images, one "KEY.tif" file each in the "ImageStore" folder.
class ImageStore
{
public:
    static ImageStore& sharedStore();
    // A store over another folder, for tests.
    explicit ImageStore(const QString& folderPath);

    QString folderPath() const { return m_folderPath; }
    // Empty for an empty key.
    QString filePathForKey(const QString& key) const;
    void storeImage(const QImage& image, const QString& key);
    // Null when the key is empty or the file is missing or unreadable.
    QImage imageForKey(const QString& key) const;
    void removeImageForKey(const QString& key);

private:
    QString m_folderPath;
};
