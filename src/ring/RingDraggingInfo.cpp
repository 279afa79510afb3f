#include "ring/RingDraggingInfo.h"

#include <QMimeData>
#include <QUrl>

namespace {

// Plain text counts as URLs only when every non-empty line is an absolute URL.
QList<QUrl> urlsInPlainText(const QString& text)
{
    QList<QUrl> urls;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const QUrl url(line, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().size() < 2 || url.isRelative())
            return {};
        urls.append(url);
    }
    return urls;
}

} // namespace

RingDraggingInfo::RingDraggingInfo(QStringList filenames, QStringList urls, QPointF location)
    : m_filenames(std::move(filenames))
    , m_urls(std::move(urls))
    , m_location(location)
{ }

RingDraggingInfo RingDraggingInfo::fromMimeData(const QMimeData* mimeData, QPointF location)
{
    QStringList filenames;
    QStringList urls;
    QList<QUrl> offered;
    if (mimeData && mimeData->hasUrls())
        offered = mimeData->urls();
    else if (mimeData && mimeData->hasText())
        offered = urlsInPlainText(mimeData->text());
    for (const QUrl& url : std::as_const(offered)) {
        if (url.isLocalFile())
            filenames.append(url.toLocalFile());
        else if (url.isValid() && !url.isRelative())
            urls.append(url.toString(QUrl::FullyEncoded));
    }
    return RingDraggingInfo(filenames, urls, location);
}

bool RingDraggingInfo::isAcceptable(const QMimeData* mimeData)
{
    return !fromMimeData(mimeData, {}).isEmpty();
}
