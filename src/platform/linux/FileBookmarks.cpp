#include "platform/linux/FileBookmarks.h"

#include "foundation/FileNames.h"
#include "foundation/PropertyList.h"
#include "platform/linux/BookmarkEncoder.h"
#include "platform/linux/FileIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <cerrno>
#include <cstring>

namespace {

const QString kPath = QStringLiteral("path");
// A path that is not UTF-8 is text only for people; these are its bytes.
const QString kPathBytes = QStringLiteral("pathBytes");
const QString kDevice = QStringLiteral("device");
const QString kInode = QStringLiteral("inode");
const QString kBirth = QStringLiteral("birth");

// Bookmarks made before birth times were recorded carry none, and match by inode alone.
FileIdentity recordedIdentity(const QVariantMap& bookmark)
{
    // A missing key gives an invalid QVariant, which converts to 0; for the birth time that is the
    // value for unknown.
    return { bookmark.value(kDevice).toLongLong(), bookmark.value(kInode).toLongLong(),
        bookmark.value(kBirth).toLongLong() };
}

} // namespace

QByteArray FileBookmarks::createBookmark(const QString& path, QString* error)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    int errorNumber = 0;
    const auto identity = FileIdentity::of(absolute, &errorNumber);
    if (!identity) {
        if (error)
            *error = QStringLiteral("Cannot make a bookmark of \"%1\": %2")
                         .arg(absolute, QString::fromLocal8Bit(std::strerror(errorNumber)));
        return {};
    }
    BookmarkEncoder bookmark;
    bookmark.addText(kPath, FileNames::displayName(absolute));
    if (FileNames::hasRawBytes(absolute))
        bookmark.addData(kPathBytes, FileNames::encode(absolute));
    bookmark.addInteger(kDevice, identity->device);
    bookmark.addInteger(kInode, identity->inode);
    if (identity->birthNs != 0)
        bookmark.addInteger(kBirth, identity->birthNs);
    return bookmark.data();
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
    const QVariant bytesValue = bookmark.value(kPathBytes);
    const QString path
        = bytesValue.typeId() == QMetaType::QByteArray && !bytesValue.toByteArray().isEmpty()
        ? FileNames::decode(bytesValue.toByteArray())
        : pathValue.toString();
    int errorNumber = 0;
    const auto identity = FileIdentity::of(path, &errorNumber);
    if (!identity) {
        // Renamed or moved nearby: the same file, under a path the bookmark should now record.
        if (bookmark.contains(kDevice) && bookmark.contains(kInode)) {
            if (auto found = m_search.find(path, recordedIdentity(bookmark))) {
                if (isStale)
                    *isStale = true;
                return found;
            }
        }
        if (error)
            *error = QStringLiteral("The file \"%1\" cannot be found: %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(errorNumber)));
        return std::nullopt;
    }
    // Another file now stands at the path (replaced, or restored from a backup): still the
    // user's choice of path, but the bookmark should be made afresh.
    if (isStale)
        *isStale = !identity->isSameFileAs(recordedIdentity(bookmark));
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
