// Feeds arbitrary bytes as the text/uri-list and the plain text of a drop from another
// application, as the ring reads them into file names and URLs.
#include "ring/RingDraggingInfo.h"

#include <QLoggingCategory>
#include <QMimeData>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (QLoggingCategory::setFilterRules(QStringLiteral("*=false")), true);
    Q_UNUSED(quiet);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QMimeData uriList;
    uriList.setData(QStringLiteral("text/uri-list"), bytes);
    RingDraggingInfo::fromMimeData(&uriList, QPointF(1, 2));
    QMimeData text;
    text.setData(QStringLiteral("text/plain"), bytes);
    RingDraggingInfo::fromMimeData(&text, QPointF(1, 2));
    return 0;
}
