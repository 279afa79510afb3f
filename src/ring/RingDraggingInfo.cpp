/*
 * Builds the value that describes a drag, leaving the reading of the MIME data to DraggedUrls. The
 * acceptance test uses the same reader, so it and the built object judge a drag by the same rules.
 */
#include "ring/RingDraggingInfo.h"

#include "foundation/DraggedUrls.h"

RingDraggingInfo::RingDraggingInfo(QStringList filenames, QStringList urls, QPointF location)
    : m_filenames(std::move(filenames))
    , m_urls(std::move(urls))
    , m_location(location)
{ }

RingDraggingInfo RingDraggingInfo::fromMimeData(const QMimeData* mimeData, QPointF location)
{
    const DraggedUrls dragged = DraggedUrls::fromMimeData(mimeData);
    return RingDraggingInfo(dragged.paths(), dragged.urls(), location);
}

bool RingDraggingInfo::isAcceptable(const QMimeData* mimeData)
{
    return !DraggedUrls::fromMimeData(mimeData).isEmpty();
}
