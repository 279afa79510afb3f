#include "items/ImageStore.h"

#include "foundation/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QImageWriter writer(&file, "tif");
    if (!writer.write(image)) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

QImage ImageStore::imageForKey(const QString& key) const
{
    const QString path = filePathForKey(key);
    if (path.isEmpty())
        return {};
    QImageReader reader(path, "tif");
    return reader.read();
}

void ImageStore::removeImageForKey(const QString& key)
{
    const QString path = filePathForKey(key);
    if (!path.isEmpty())
        QFile::remove(path);
}
