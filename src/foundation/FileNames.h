#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Linux file names are bytes, not text. A path held as a QString keeps the bytes of a name that
// is not UTF-8 as lone low surrogates, U+DC80 to U+DCFF, one for each such byte (no UTF-8 text
// holds those), so that a path read from the system or a URL reaches the system again
// unchanged. Qt's own file classes would turn those bytes into U+FFFD and another path: a
// path that may hold them goes to the system through encode().
class FileNames
{
public:
    static QString decode(const QByteArray& bytes);
    static QByteArray encode(const QString& path);
    // Whether the path holds bytes that are not UTF-8.
    static bool hasRawBytes(const QString& path);
    // For people: every byte that is not UTF-8 shows as U+FFFD.
    static QString displayName(const QString& path);

    // A file: URL of the path's very bytes.
    static QUrl toUrl(const QString& path);
    // The bytes a local file: URL names, percent escapes decoded; empty for a URL that has
    // no path.
    static QByteArray pathBytes(const QUrl& url);

    static bool exists(const QString& path);
    static bool isDirectory(const QString& path);
    static bool isFile(const QString& path);
    static bool isExecutable(const QString& path);
};
