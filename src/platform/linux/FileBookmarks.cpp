#include "platform/linux/FileBookmarks.h"

#include "foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

const QString kPath = QStringLiteral("path");
const QString kDevice = QStringLiteral("device");
const QString kInode = QStringLiteral("inode");

struct FileIdentity
{
    qint64 device = 0;
    qint64 inode = 0;
};

std::optional<FileIdentity> identityOf(const QString& path, int* errorNumber)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        *errorNumber = errno;
        return std::nullopt;
    }
    return FileIdentity { qint64(info.st_dev), qint64(info.st_ino) };
}

} // namespace

QByteArray FileBookmarks::createBookmark(const QString& path, QString* error)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    int errorNumber = 0;
    const auto identity = identityOf(absolute, &errorNumber);
    if (!identity) {
        if (error)
            *error = QStringLiteral("Cannot make a bookmark of \"%1\": %2")
                         .arg(absolute, QString::fromLocal8Bit(std::strerror(errorNumber)));
        return {};
    }
    const QVariantMap bookmark { { kPath, absolute }, { kDevice, identity->device },
        { kInode, identity->inode } };
    return PropertyList::toData(bookmark, PropertyList::Format::Binary);
}

std::optional<QString> FileBookmarks::resolveBookmark(
    const QByteArray& data, bool* isStale, QString* error)
{
    if (isStale)
        *isStale = false;
    const std::optional<QVariant> contents = PropertyList::fromData(data);
    const QVariantMap bookmark = contents ? contents->toMap() : QVariantMap();
    const QVariant pathValue = bookmark.value(kPath);
    if (pathValue.typeId() != QMetaType::QString || pathValue.toString().isEmpty()) {
        if (error)
            *error = QStringLiteral("The bookmark data is not readable.");
        return std::nullopt;
    }
    const QString path = pathValue.toString();
    int errorNumber = 0;
    const auto identity = identityOf(path, &errorNumber);
    if (!identity) {
        if (error)
            *error = QStringLiteral("The file \"%1\" cannot be found: %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(errorNumber)));
        return std::nullopt;
    }
    // Another file now stands at the path (replaced, or restored from a backup): still the
    // user's choice of path, but the bookmark should be made afresh.
    const bool sameFile = bookmark.value(kDevice).toLongLong() == identity->device
        && bookmark.value(kInode).toLongLong() == identity->inode;
    if (isStale)
        *isStale = !sameFile;
    return path;
}

bool FileBookmarks::startAccessing(const QString& path)
{
    Q_UNUSED(path)
    return true;
}

void FileBookmarks::stopAccessing(const QString& path)
{
    Q_UNUSED(path)
}
