#include "editors/DroppedImage.h"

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
    QImage image = reader.read();
    if (image.isNull())
        return { {}, QObject::tr("The image could not be read.") };
    return { image, {} };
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
            return { image, {} };
    }
    return { {}, QObject::tr("This is not a PNG, JPEG, SVG or TIFF image.") };
}

DroppedImage::Result DroppedImage::readFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return { {}, QObject::tr("Only image files can be dropped here.") };
    if (info.size() > kMaxBytes)
        return { {}, tooLarge() };
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return decode(reader);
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
