/*
 * Turns raw property bytes into lists, strings and images without keeping state, checking lengths
 * before each read.
 */
#include "platform/linux/X11PropertyParser.h"

#include <cstring>

namespace {

// Copies the bytes because the view may not be aligned for a quint32; the caller must keep index
// within the value.
quint32 wordAt(QByteArrayView value, qsizetype index)
{
    quint32 word;
    std::memcpy(&word, value.data() + index * 4, sizeof word);
    return word;
}

QString localText(QByteArrayView bytes)
{
    return bytes.isEmpty() ? QString() : QString::fromLocal8Bit(bytes);
}

} // namespace

QList<quint32> X11PropertyParser::words(QByteArrayView value)
{
    const qsizetype count = value.size() / 4;
    QList<quint32> result;
    result.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        result.append(wordAt(value, i));
    return result;
}

X11PropertyParser::WmClass X11PropertyParser::wmClass(QByteArrayView value)
{
    const qsizetype nameEnd = value.indexOf('\0');
    if (nameEnd < 0)
        return { localText(value), {} };
    const QByteArrayView rest = value.sliced(nameEnd + 1);
    const qsizetype classEnd = rest.indexOf('\0');
    return { localText(value.first(nameEnd)),
        localText(classEnd < 0 ? rest : rest.first(classEnd)) };
}

QImage X11PropertyParser::largestIcon(QByteArrayView value)
{
    constexpr quint64 kMaxSide = 1024;
    const qint64 length = value.size() / 4;
    qint64 best = -1;
    quint64 bestArea = 0;
    for (qint64 at = 0; at + 2 <= length;) {
        const quint64 width = wordAt(value, at);
        const quint64 height = wordAt(value, at + 1);
        // A bad header leaves the next image's position unknown, so the walk ends and keeps the
        // best found so far.
        if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
            break;
        const quint64 area = width * height;
        // Compares with the words left after the header. With 10 words, a 2x2 image at 0 needs 4
        // of 8 and the next starts at 6; another 2x2 there needs 4 of 2 and ends the walk.
        if (qint64(area) > length - at - 2)
            break;
        // Of equally large images the first one stays.
        if (area > bestArea) {
            best = at;
            bestArea = area;
        }
        at += 2 + qint64(area);
    }
    if (best < 0)
        return {};
    const int width = int(wordAt(value, best));
    const int height = int(wordAt(value, best + 1));
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    const char* pixels = value.data() + (best + 2) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels + qint64(y) * width * 4, size_t(width) * 4);
    return image;
}
