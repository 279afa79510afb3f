#include "foundation/DraggedUrls.h"

#include "foundation/FileNames.h"
#include "foundation/LinkAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

const QString kUriList = QStringLiteral("text/uri-list");
const QString kMozUrl = QStringLiteral("text/x-moz-url");

QUrl parsed(const QByteArray& encodedUrl)
{
    // Strict mode makes a malformed URL invalid where the default would try to repair it.
    return QUrl::fromEncoded(encodedUrl.trimmed(), QUrl::StrictMode);
}

bool isFileUrl(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
}

// Browsers write UTF-16 in the machine's order, with or without a byte-order mark; others
// write UTF-8.
QString decodeMozUrl(const QByteArray& data)
{
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype size = data.size();
    const bool littleBom = size >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe;
    const bool bigBom = size >= 2 && bytes[0] == 0xfe && bytes[1] == 0xff;
    // Without a mark, a zero in the first two bytes shows UTF-16, as a URL starts with an ASCII
    // letter: "h" is 68 00 in little-endian order and 00 68 in big-endian.
    if (!littleBom && !bigBom && (size < 2 || (bytes[0] != 0 && bytes[1] != 0)))
        return QString::fromUtf8(data);
    const bool big = bigBom || (!littleBom && bytes[0] == 0);
    QString text;
    text.reserve(size / 2);
    // Starts past the mark, if there is one, and ignores an odd last byte.
    for (qsizetype i = (littleBom || bigBom) ? 2 : 0; i + 1 < size; i += 2)
        text.append(QChar(big ? (bytes[i] << 8) | bytes[i + 1] : (bytes[i + 1] << 8) | bytes[i]));
    return text;
}

} // namespace

DraggedUrls DraggedUrls::fromMimeData(const QMimeData* mimeData)
{
    if (!mimeData)
        return {};
    DraggedUrls found;
    if (mimeData->hasFormat(kUriList))
        found = fromUriList(mimeData->data(kUriList));
    if (found.isEmpty() && mimeData->hasFormat(kMozUrl))
        found = fromMozUrl(mimeData->data(kMozUrl));
    if (found.isEmpty() && mimeData->hasText())
        found = fromPlainText(mimeData->text());
    return found;
}

DraggedUrls DraggedUrls::fromUriList(const QByteArray& data)
{
    DraggedUrls found;
    for (const QByteArray& line : data.split('\n')) {
        const QByteArray entry = line.trimmed();
        if (entry.isEmpty() || entry.startsWith('#'))
            continue;
        // A file URL that localPath() refuses is dropped; it is not kept as a plain URL.
        if (isFileUrl(parsed(entry))) {
            const QString path = localPath(entry);
            if (!path.isEmpty())
                found.m_paths.append(path);
        } else {
            found.addUrl(entry);
        }
    }
    return found;
}

DraggedUrls DraggedUrls::fromMozUrl(const QByteArray& data)
{
    DraggedUrls found;
    const QStringList lines = decodeMozUrl(data).split(QLatin1Char('\n'));
    // URL and title take turns.
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        QString line = lines.at(i);
        // Embedded NULs, such as a terminator after the text, would make the URL invalid.
        line.remove(QChar(0));
        found.addUrl(line.trimmed().toUtf8());
    }
    return found;
}

DraggedUrls DraggedUrls::fromPlainText(const QString& text)
{
    DraggedUrls found;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QByteArray entry = line.trimmed().toUtf8();
        if (entry.isEmpty())
            continue;
        const QUrl url = parsed(entry);
        // Text is URLs only when every line is one; a file URL is one, but makes nothing.
        if (!url.isValid() || url.isRelative() || url.scheme().size() < 2)
            return {};
        if (!isFileUrl(url))
            found.addUrl(entry);
    }
    return found;
}

QString DraggedUrls::localPath(const QByteArray& encodedUrl)
{
    const QUrl url = parsed(encodedUrl);
    if (!url.isValid() || !isFileUrl(url))
        return {};
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
        return {};
    // The name's very bytes: a file manager escapes those that are not UTF-8.
    const QByteArray bytes = FileNames::pathBytes(url);
    if (!bytes.startsWith('/') || bytes.contains('\0'))
        return {};
    const QList<QByteArray> segments = bytes.split('/');
    if (segments.contains(".") || segments.contains(".."))
        return {};
    const QString clean = QDir::cleanPath(FileNames::decode(bytes));
    return FileNames::exists(clean) ? clean : QString();
}

bool DraggedUrls::addUrl(const QByteArray& encodedUrl)
{
    const QUrl url = parsed(encodedUrl);
    if (!url.isValid() || url.isRelative() || url.scheme().size() < 2 || isFileUrl(url))
        return false;
    const QString text = url.toString(QUrl::FullyEncoded);
    // A dropped link follows the link editor's rule.
    if (!LinkAddress::refusal(text).isEmpty())
        return false;
    m_urls.append(text);
    return true;
}
