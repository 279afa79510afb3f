#pragma once

#include <QImage>
#include <QString>

class QMimeData;

// Reads the image a drag carries, as image data or as a local image file (PNG, JPEG, SVG,
// TIFF), with limits: a file or data over kMaxBytes, an image over kMaxSide pixels a side, a
// file that is not a regular file, or anything that does not decode is refused with a reason
// the user can read. Files are read through StoredFileReader, so a FIFO or a device never
// blocks the editor and nothing past the cap is read.
class DroppedImage
{
public:
    static constexpr qint64 kMaxBytes = 32 * 1024 * 1024;
    static constexpr int kMaxSide = 8192;

    struct Result
    {
        QImage image;
        QString refusal;
    };

    static bool mayCarryImage(const QMimeData* mime);
    static Result read(const QMimeData* mime);
    static Result readFile(const QString& path);
    static Result readData(const QByteArray& data);
};
