#include "messaging/StringEscaping.h"

#include <QStringDecoder>

namespace StringEscaping {

namespace {
bool staysUnescaped(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
        || c == '.' || c == '_' || c == '~';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

QString stringByAddingEscapeCharacters(const QString& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QByteArray escaped;
    escaped.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (staysUnescaped(c)) {
            escaped.append(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            escaped.append('%');
            escaped.append(kHex[byte >> 4]);
            escaped.append(kHex[byte & 0xf]);
        }
    }
    return QString::fromLatin1(escaped);
}

std::optional<QString> stringByRemovingEscapeCharacters(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '+') {
            decoded.append(' ');
        } else if (c == '%') {
            if (i + 2 >= bytes.size())
                return std::nullopt;
            const int high = hexValue(bytes.at(i + 1));
            const int low = hexValue(bytes.at(i + 2));
            if (high < 0 || low < 0)
                return std::nullopt;
            decoded.append(static_cast<char>((high << 4) | low));
            i += 2;
        } else {
            decoded.append(c);
        }
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(decoded);
    if (decoder.hasError())
        return std::nullopt;
    return result;
}

} // namespace StringEscaping
