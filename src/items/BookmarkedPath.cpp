/*
 * Turns a path or a stored record into a bookmark with its resolved path, and writes the pair back
 * as a record. Reading a record also renews a bookmark reported as stale, so callers should store
 * the item again when renewed is set. Icons are looked up in the shared image cache first and from
 * the workspace after that.
 */
#include "items/BookmarkedPath.h"

#include "foundation/Log.h"
#include "items/ImageCache.h"
#include "items/ItemArtwork.h"
#include "items/RecordValues.h"
#include "platform/Bookmarks.h"
#include "platform/Workspace.h"

#include <QImage>

BookmarkedPath BookmarkedPath::fromPath(const QString& path)
{
    BookmarkedPath result;
    Bookmarks* bookmarks = Bookmarks::instance();
    result.bookmarkData = bookmarks->createBookmark(path);
    // The path kept is the resolved one, not the argument, as it is for an item read from a
    // record.
    if (!result.bookmarkData.isEmpty())
        result.path = bookmarks->resolveBookmark(result.bookmarkData).value_or(QString());
    return result;
}

std::optional<BookmarkedPath> BookmarkedPath::fromRecord(
    const QVariantMap& record, const QString& className)
{
    BookmarkedPath result;
    result.bookmarkData = RecordValues::data(record, QStringLiteral("bookmarkData"));
    if (result.bookmarkData.isEmpty()) {
        ORVEX_WARN() << QStringLiteral("%1: No bookmark data available").arg(className);
        return std::nullopt;
    }
    Bookmarks* bookmarks = Bookmarks::instance();
    bool stale = false;
    QString error;
    const auto resolved = bookmarks->resolveBookmark(result.bookmarkData, &stale, &error);
    // Logged before the result is tested, so a message that comes with a successful resolve is not
    // lost.
    if (!error.isEmpty())
        ORVEX_WARN() << error;
    if (!resolved)
        return std::nullopt;
    result.path = *resolved;
    // When renewal fails, the old bookmark stays, since it did resolve just now, and renewed
    // remains false.
    if (stale) {
        QString renewError;
        const QByteArray renewed = bookmarks->createBookmark(result.path, &renewError);
        if (renewed.isEmpty())
            ORVEX_WARN() << renewError;
        else
            result.bookmarkData = renewed;
        result.renewed = !renewed.isEmpty();
    }
    return result;
}

QImage BookmarkedPath::cachedIcon(const QString& identity, const QString& fallback) const
{
    ImageCache& cache = ImageCache::sharedCache();
    const QImage cached = cache.imageForKey(identity);
    if (!cached.isNull())
        return cached;
    // Tested after the cache, so an icon already stored under this identity is still returned
    // without a path.
    if (path.isEmpty())
        return {};
    Bookmarks* bookmarks = Bookmarks::instance();
    bookmarks->startAccessing(path);
    const QIcon icon = Workspace::instance()->iconForFile(path);
    bookmarks->stopAccessing(path);
    const QImage themed = icon.isNull() ? QImage() : icon.pixmap(ItemArtwork::kSide).toImage();
    const QImage image
        = themed.isNull() ? ItemArtwork::image(fallback) : ItemArtwork::fitted(themed);
    // The fallback artwork is stored as well, which spares a file without an icon a new lookup on
    // the next call.
    cache.storeImage(image, identity);
    return image;
}

QVariantMap BookmarkedPath::record(const QString& className, const QString& name) const
{
    // The format needs every key: an item whose bookmark could not be made writes empty data,
    // which the next reading reports and drops.
    return QVariantMap { { QStringLiteral("class"), className },
        { QStringLiteral("bookmarkData"), bookmarkData },
        { QStringLiteral("name"), RecordValues::orEmpty(name) } };
}
