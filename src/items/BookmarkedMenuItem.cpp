#include "items/BookmarkedMenuItem.h"

#include "items/BookmarkedPath.h"
#include "items/RecordValues.h"
#include "platform/Workspace.h"

#include <QImage>

BookmarkedMenuItem::BookmarkedMenuItem(const QString& path)
{
    const BookmarkedPath bookmarked = BookmarkedPath::fromPath(path);
    m_bookmarkData = bookmarked.bookmarkData;
    m_path = bookmarked.path;
    m_name = Workspace::instance()->displayName(path);
}

bool BookmarkedMenuItem::readRecord(const QVariantMap& record)
{
    const auto bookmarked = BookmarkedPath::fromRecord(record, recordClass());
    if (!bookmarked)
        return false;
    m_bookmarkData = bookmarked->bookmarkData;
    m_renewed = bookmarked->renewed;
    m_path = bookmarked->path;
    m_name = RecordValues::string(record, QStringLiteral("name"));
    return true;
}

QString BookmarkedMenuItem::identity() const
{
    return recordClass() + RecordValues::orPlaceholder(m_path);
}

std::optional<QVariantMap> BookmarkedMenuItem::dictionaryRepresentation() const
{
    return BookmarkedPath { m_bookmarkData, m_path }.record(recordClass(), m_name);
}

QImage BookmarkedMenuItem::cachedIcon(const QString& fallback) const
{
    return BookmarkedPath { m_bookmarkData, m_path }.cachedIcon(identity(), fallback);
}
