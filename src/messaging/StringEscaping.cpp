/*
 * Percent-escapes text by way of its UTF-8 bytes and reverses that in a single pass over UTF-16.
 * The string form of the decoder wraps the byte form, so both refuse the same input. Decoding
 * accepts more than escaping produces: raw non-ASCII characters and "+" are taken too, while a
 * literal plus sign survives the round trip because escaping writes it as "%2B".
 */
#include "messaging/StringEscaping.h"

#include "messaging/Utf8.h"

#include <array>

namespace StringEscaping {

namespace {
bool staysUnescaped(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
        || c == '.' || c == '_' || c == '~';
}

// -1 for anything but a hexadecimal digit.
constexpr auto kHexValues = [] {
    std::array<signed char, 128> values {};
    values.fill(-1);
    for (int i = 0; i < 10; ++i)
        values['0' + i] = static_cast<signed char>(i);
    for (int i = 0; i < 6; ++i) {
        values['a' + i] = static_cast<signed char>(10 + i);
        values['A' + i] = static_cast<signed char>(10 + i);
    }
    return values;
}();

int hexValue(char16_t c)
{
    // The bound is checked first because c may be any UTF-16 unit, while the table covers ASCII
    // only.
    return c < 128 ? kHexValues[c] : -1;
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
            // A plain char may be negative, and shifting it would give a negative index. As
            // unsigned, 0xE9 splits into 14 and 9 and becomes "%E9".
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
    const std::optional<QByteArray> bytes = bytesByRemovingEscapeCharacters(text);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

std::optional<QByteArray> bytesByRemovingEscapeCharacters(QStringView text)
{
    // Straight from UTF-16: escaped text is ASCII, so converting it first would copy it twice.
    QByteArray decoded(text.size() * 3, Qt::Uninitialized);
    // Three bytes per UTF-16 unit cover every branch: a single unit needs at most three, a
    // surrogate pair takes four for its two units, and an escape turns three units into one byte.
    char* out = decoded.data();
    // Raw characters are encoded here and are valid by construction; only escaped bytes
    // above ASCII can form invalid sequences.
    bool escapedNonAscii = false;
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    while (in < end) {
        const char16_t c = *in++;
        if (c == u'%') {
            // Both digits must be there before in[0] and in[1] are read, so a trailing "%4" fails
            // here.
            if (end - in < 2)
                return std::nullopt;
            const int high = hexValue(in[0]);
            const int low = hexValue(in[1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            *out++ = static_cast<char>((high << 4) | low);
            // A high digit of 8 or more means a byte from 0x80 up, as in "%C3" (high is 12).
            escapedNonAscii = escapedNonAscii || high >= 8;
            in += 2;
        } else if (c == u'+') {
            *out++ = ' ';
        } else if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xc0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3f));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = char(0xe0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3f));
            *out++ = char(0x80 | (c & 0x3f));
        } else {
            if (!QChar::isHighSurrogate(c) || in == end || !QChar::isLowSurrogate(*in))
                return std::nullopt;
            const char32_t u = QChar::surrogateToUcs4(c, *in++);
            *out++ = char(0xf0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3f));
            *out++ = char(0x80 | ((u >> 6) & 0x3f));
            *out++ = char(0x80 | (u & 0x3f));
        }
    }
    decoded.truncate(out - decoded.constData());
    // Checked over the whole result, because "%C3%A9" is a valid character only with both bytes
    // side by side.
    if (escapedNonAscii && !Utf8::isValid(decoded))
        return std::nullopt;
    return decoded;
}

} // namespace StringEscaping
