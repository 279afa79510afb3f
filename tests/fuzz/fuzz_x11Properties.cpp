// Feeds arbitrary bytes as the values of other clients' window properties: the client lists,
// WM_CLASS and _NET_WM_ICON. An icon found must lie within the bytes it was read from.
#include "platform/linux/X11PropertyParser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<quint32> words = X11PropertyParser::words(bytes);
    if (words.size() != qsizetype(size / 4))
        std::abort();
    X11PropertyParser::wmClass(bytes);
    const QImage icon = X11PropertyParser::largestIcon(bytes);
    if (!icon.isNull() && (2 + qint64(icon.width()) * icon.height()) * 4 > qint64(size))
        std::abort();
    return 0;
}
