#include "foundation/FileNames.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char16_t kFirstEscape = 0xdc80;
constexpr char16_t kLastEscape = 0xdcff;

// The length of the well-formed UTF-8 sequence at bytes[i], 0 when there is none.
qsizetype sequenceLength(const QByteArray& bytes, qsizetype i)
{
    const auto byte = [&bytes](qsizetype at) { return uchar(bytes.at(at)); };
    const uchar lead = byte(i);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    uchar low = 0x80;
    uchar high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0; // overlong
        else if (lead == 0xed)
            high = 0x9f; // a surrogate
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f; // past U+10FFFF
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (qsizetype k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xbf)
            return 0;
    }
    return length;
}

bool isEscape(const QString& path, qsizetype i)
{
    const char16_t c = path.at(i).unicode();
    // Part of a surrogate pair it is not: it follows no high surrogate.
    return c >= kFirstEscape && c <= kLastEscape && (i == 0 || !path.at(i - 1).isHighSurrogate());
}

bool statOf(const QString& path, struct stat* info)
{
    return !path.isEmpty() && ::stat(FileNames::encode(path).constData(), info) == 0;
}

} // namespace

QString FileNames::decode(const QByteArray& bytes)
{
    QString path;
    path.reserve(bytes.size());
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype length = sequenceLength(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        path += QString::fromUtf8(bytes.constData() + runStart, i - runStart);
        path += QChar(char16_t(0xdc00 + uchar(bytes.at(i))));
        runStart = ++i;
    }
    path += QString::fromUtf8(bytes.constData() + runStart, i - runStart);
    return path;
}

QByteArray FileNames::encode(const QString& path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (!isEscape(path, i))
            continue;
        bytes += QStringView(path).mid(runStart, i - runStart).toUtf8();
        bytes += char(path.at(i).unicode() - 0xdc00);
        runStart = i + 1;
    }
    bytes += QStringView(path).mid(runStart).toUtf8();
    return bytes;
}

bool FileNames::hasRawBytes(const QString& path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (isEscape(path, i))
            return true;
    }
    return false;
}

QString FileNames::displayName(const QString& path)
{
    QString shown = path;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (isEscape(path, i))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

QUrl FileNames::toUrl(const QString& path)
{
    if (!hasRawBytes(path))
        return QUrl::fromLocalFile(path);
    return QUrl::fromEncoded("file://" + encode(path).toPercentEncoding("/"), QUrl::StrictMode);
}

QByteArray FileNames::pathBytes(const QUrl& url)
{
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

bool FileNames::exists(const QString& path)
{
    struct stat info
    { };
    return statOf(path, &info);
}

bool FileNames::isDirectory(const QString& path)
{
    struct stat info
    { };
    return statOf(path, &info) && S_ISDIR(info.st_mode);
}

bool FileNames::isFile(const QString& path)
{
    struct stat info
    { };
    return statOf(path, &info) && S_ISREG(info.st_mode);
}

bool FileNames::isExecutable(const QString& path)
{
    return !path.isEmpty() && ::access(encode(path).constData(), X_OK) == 0;
}
