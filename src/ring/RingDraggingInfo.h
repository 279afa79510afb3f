#pragma once

#include <QPointF>
#include <QStringList>

class QMimeData;

// What a drag from another application carries, as the ring's owner needs it: local file
// paths and URL strings, and where the drag is (view coordinates, y up).
class RingDraggingInfo
{
public:
    RingDraggingInfo() = default;
    RingDraggingInfo(QStringList filenames, QStringList urls, QPointF location);

    // What DraggedUrls reads from the drag: paths of files that are there, other URLs.
    static RingDraggingInfo fromMimeData(const QMimeData* mimeData, QPointF location);
    // Whether a drag offers anything the ring takes (files or URLs); a drag that offers
    // nothing is refused as soon as it enters.
    static bool isAcceptable(const QMimeData* mimeData);

    const QStringList& filenames() const { return m_filenames; }
    const QStringList& urls() const { return m_urls; }
    QPointF draggingLocation() const { return m_location; }
    bool isEmpty() const { return m_filenames.isEmpty() && m_urls.isEmpty(); }

private:
    QStringList m_filenames;
    QStringList m_urls;
    QPointF m_location;
};
