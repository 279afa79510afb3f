#pragma once

#include <QImage>
#include <QString>

// The program's own item images ("Finder", "Safari", "Default", "Bookmark", "Script",
// "Document", "Folder", ...), drawn once at 320 × 320.
class ItemArtwork
{
public:
    static constexpr int kSide = 320;

    // Null for a name without artwork.
    static QImage image(const QString& name);
    // An icon scaled into a transparent kSide × kSide image, keeping its aspect ratio.
    static QImage fitted(const QImage& image);
};
