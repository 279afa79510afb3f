#pragma once

#include <QImage>
#include <QString>

// The custom image of a link or script item: a fresh random key in the image store for
// every new image, the previous file deleted.
class CustomImageKey
{
public:
    // Answers the new key.
    static QString replace(const QString& oldKey, const QImage& image);
    static void remove(const QString& key);
};
