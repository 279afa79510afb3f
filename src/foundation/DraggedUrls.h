#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QMimeData;

// The files and URLs a drag from another program offers, read from the first of its formats
// that offers any: "text/uri-list" (file managers and browsers), "text/x-moz-url" (browsers:
// "URL\ntitle" pairs in UTF-16 or UTF-8) and plain text whose every line is an absolute URL.
// The file: URLs of a URI list become the paths of files that are there, named by a clean
// absolute path on this machine; other URLs stay strings. File URLs offered only as a URL or
// as text, and anything malformed, are left out.
class DraggedUrls
{
public:
    DraggedUrls() = default;

    static DraggedUrls fromMimeData(const QMimeData* mimeData);
    static DraggedUrls fromUriList(const QByteArray& data);
    static DraggedUrls fromMozUrl(const QByteArray& data);
    static DraggedUrls fromPlainText(const QString& text);

    // The path of an existing local file a file: URL names; empty for anything else: another
    // host, a relative path, "." or ".." segments, a NUL byte, a file that is not there.
    static QString localPath(const QByteArray& encodedUrl);

    const QStringList& paths() const { return m_paths; }
    const QStringList& urls() const { return m_urls; }
    bool isEmpty() const { return m_paths.isEmpty() && m_urls.isEmpty(); }

private:
    // A URL that is not a file's, in its encoded form; false for a file URL or a bad one.
    bool addUrl(const QByteArray& encodedUrl);

    QStringList m_paths;
    QStringList m_urls;
};
