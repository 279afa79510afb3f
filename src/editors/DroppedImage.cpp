#include "editors/DroppedImage.h"

#include "foundation/StoredFileReader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

namespace {

const QList<QByteArray>& acceptedFormats()
{
    static const QList<QByteArray> formats { "png", "jpeg", "jpg", "svg", "svgz", "tiff", "tif" };
    return formats;
}

// A one-bit or palette image (what many tools write for flat colours) would be stored as a
// bilevel one and come back black and white: the item gets the colours it showed.
QImage trueColour(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString tooLarge()
{
    return QObject::tr("The image is too large. Choose an image under %1 MB.")
        .arg(DroppedImage::kMaxBytes / (1024 * 1024));
}

DroppedImage::Result decode(QImageReader& reader)
{
    if (!acceptedFormats().contains(reader.format().toLower()))
        return { {}, QObject::tr("This is not a PNG, JPEG, SVG or TIFF image.") };
    const QSize size = reader.size();
    if (size.width() > DroppedImage::kMaxSide || size.height() > DroppedImage::kMaxSide)
        return { {}, tooLarge() };
    const QImage image = reader.read();
    if (image.isNull())
        return { {}, QObject::tr("The image could not be read.") };
    return { trueColour(image), {} };
}

QString firstLocalFile(const QMimeData* mime)
{
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

bool DroppedImage::mayCarryImage(const QMimeData* mime)
{
    return mime && (mime->hasImage() || !firstLocalFile(mime).isEmpty());
}

DroppedImage::Result DroppedImage::read(const QMimeData* mime)
{
    if (!mime)
        return { {}, QObject::tr("Nothing was dropped.") };
    const QString path = firstLocalFile(mime);
    if (!path.isEmpty())
        return readFile(path);
    for (const QString& format : mime->formats()) {
        if (format.startsWith(QLatin1String("image/")))
            return readData(mime->data(format));
    }
    // An image dragged within Orvex itself arrives decoded.
    if (mime->hasImage()) {
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        if (image.width() > kMaxSide || image.height() > kMaxSide)
            return { {}, tooLarge() };
        if (!image.isNull())
            return { trueColour(image), {} };
    }
    return { {}, QObject::tr("This is not a PNG, JPEG, SVG or TIFF image.") };
}

DroppedImage::Result DroppedImage::readFile(const QString& path)
{
    // Read through the stored-file reader: a FIFO, a device or a link to /dev/zero dropped
    // here must neither hang the editor nor fill memory.
    const StoredFileReader::Result file = StoredFileReader::read(path, kMaxBytes);
    if (file.state == StoredFileReader::State::Read)
        return readData(file.bytes);
    if (file.state == StoredFileReader::State::Refused && QFileInfo(path).isFile())
        return { {}, tooLarge() };
    return { {}, QObject::tr("Only image files can be dropped here.") };
}

DroppedImage::Result DroppedImage::readData(const QByteArray& data)
{
    if (data.size() > kMaxBytes)
        return { {}, tooLarge() };
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return decode(reader);
}
