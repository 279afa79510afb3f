/*
 * Keeps images as TIFF files named by a decimal key. Storing, reading and removing all get their
 * path from filePathForKey, so its checks hold for the three of them, and an empty path turns the
 * call into a no-op or a null image. Encoding and decoding run on memory buffers, while the file
 * helpers do the disk work. Failures to encode or read are logged, not reported to the caller.
 */
#include "items/ImageStore.h"

#include "foundation/AtomicFileWriter.h"
#include "foundation/Log.h"
#include "foundation/StoredFileReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Keys come from item records, which anyone can edit: only the decimal keys this program
// makes may name a file, so a key can never point outside the folder.
bool isValidKey(const QString& key)
{
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,10}$"));
    return decimal.match(key).hasMatch();
}

QString defaultFolder()
{
    // Without a writable location the folder stays empty, and the store then keeps nothing:
    // filePathForKey answers an empty path for any key.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/ImageStore");
}

} // namespace

ImageStore& ImageStore::sharedStore()
{
    static ImageStore store(defaultFolder());
    return store;
}

ImageStore::ImageStore(const QString& folderPath)
    : m_folderPath(folderPath)
{
    if (!m_folderPath.isEmpty() && !QFileInfo::exists(m_folderPath))
        QDir().mkpath(m_folderPath);
}

QString ImageStore::filePathForKey(const QString& key) const
{
    // An empty key is the normal case of no custom image, so it passes without the warning a
    // malformed key gets.
    if (key.isEmpty() || m_folderPath.isEmpty())
        return {};
    if (!isValidKey(key)) {
        ORVEX_WARN() << "ignoring image key that is not a number:" << key;
        return {};
    }
    return m_folderPath + QLatin1Char('/') + key + QStringLiteral(".tif");
}

void ImageStore::storeImage(const QImage& image, const QString& key)
{
    const QString path = filePathForKey(key);
    if (path.isEmpty() || image.isNull())
        return;
    // The image is encoded in memory first, so a failed encoding leaves an existing file as it
    // was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tif");
    if (!writer.write(image)) {
        ORVEX_WARN() << "cannot encode the image for" << path << ":" << writer.errorString();
        return;
    }
    AtomicFileWriter::write(path, buffer.data(), QStringLiteral("the image"));
}

QImage ImageStore::imageForKey(const QString& key) const
{
    const QString path = filePathForKey(key);
    if (path.isEmpty())
        return {};
    const StoredFileReader::Result file = StoredFileReader::read(path, StoredFileReader::kImageCap);
    // A missing file is answered quietly; only a file that is there but cannot be read is logged.
    if (file.state == StoredFileReader::State::Missing)
        return {};
    if (file.state != StoredFileReader::State::Read) {
        ORVEX_WARN() << "image" << path << "is not readable:" << file.error;
        return {};
    }
    QBuffer buffer;
    buffer.setData(file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "tif");
    // Answers a null image when the bytes do not decode.
    return reader.read();
}

void ImageStore::removeImageForKey(const QString& key)
{
    const QString path = filePathForKey(key);
    // The result is ignored, as a file that is already gone is no problem.
    if (!path.isEmpty())
        QFile::remove(path);
}
