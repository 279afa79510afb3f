#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

class QImage;

// The bookmark and resolved path that application and file items keep, made from a path or
// read from a record, and what both kinds do with it.
class BookmarkedPath
{
public:
    // Makes the bookmark and resolves it at once; a failure leaves both empty.
    static BookmarkedPath fromPath(const QString& path);
    // Empty, with the reason logged under className, when the record has no bookmark or
    // the bookmark no longer resolves. A stale bookmark (another file at the path, or the
    // file found under a new path) is renewed, and renewed is set.
    static std::optional<BookmarkedPath> fromRecord(
        const QVariantMap& record, const QString& className);

    QByteArray bookmarkData;
    QString path;
    bool renewed = false;

    // The workspace icon, 320 × 320, kept in the image cache under identity; the program's
    // artwork named fallback when the icon theme has none for the file.
    QImage cachedIcon(const QString& identity, const QString& fallback) const;
    QVariantMap record(const QString& className, const QString& name) const;
};
