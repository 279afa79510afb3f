#include "messaging/JsonReader.h"

#include <QStringDecoder>
#include <QVariantList>
#include <QVariantMap>

#include <cstring>

std::optional<QVariant> JsonReader::read(QByteArrayView utf8)
{
    JsonReader reader(utf8);
    QVariant result;
    reader.skipWhitespace();
    if (!reader.value(result, 0))
        return std::nullopt;
    reader.skipWhitespace();
    if (reader.m_pos != reader.m_end)
        return std::nullopt;
    return result;
}

JsonReader::JsonReader(QByteArrayView utf8)
    : m_pos(utf8.data())
    , m_end(utf8.data() + utf8.size())
{ }

void JsonReader::skipWhitespace()
{
    while (m_pos < m_end && (*m_pos == ' ' || *m_pos == '\t' || *m_pos == '\n' || *m_pos == '\r'))
        ++m_pos;
}

bool JsonReader::value(QVariant& out, int depth)
{
    if (m_pos == m_end)
        return false;
    switch (*m_pos) {
    case '{':
        return object(out, depth + 1);
    case '[':
        return array(out, depth + 1);
    case '"': {
        QString text;
        if (!string(text))
            return false;
        out = text;
        return true;
    }
    case 't':
        return literal("true", true, out);
    case 'f':
        return literal("false", false, out);
    case 'n':
        return literal("null", QVariant(), out);
    default:
        return number(out);
    }
}

bool JsonReader::object(QVariant& out, int depth)
{
    if (depth > kMaxDepth)
        return false;
    ++m_pos; // '{'
    QVariantMap map;
    skipWhitespace();
    if (m_pos < m_end && *m_pos == '}') {
        ++m_pos;
        out = map;
        return true;
    }
    while (true) {
        skipWhitespace();
        QString key;
        if (m_pos == m_end || *m_pos != '"' || !string(key))
            return false;
        skipWhitespace();
        if (m_pos == m_end || *m_pos != ':')
            return false;
        ++m_pos;
        skipWhitespace();
        QVariant member;
        if (!value(member, depth))
            return false;
        map.insert(key, member);
        skipWhitespace();
        if (m_pos == m_end)
            return false;
        if (*m_pos == '}') {
            ++m_pos;
            out = map;
            return true;
        }
        if (*m_pos++ != ',')
            return false;
    }
}

bool JsonReader::array(QVariant& out, int depth)
{
    if (depth > kMaxDepth)
        return false;
    ++m_pos; // '['
    QVariantList list;
    skipWhitespace();
    if (m_pos < m_end && *m_pos == ']') {
        ++m_pos;
        out = list;
        return true;
    }
    while (true) {
        skipWhitespace();
        QVariant element;
        if (!value(element, depth))
            return false;
        list.append(element);
        skipWhitespace();
        if (m_pos == m_end)
            return false;
        if (*m_pos == ']') {
            ++m_pos;
            out = list;
            return true;
        }
        if (*m_pos++ != ',')
            return false;
    }
}

bool JsonReader::hex4(char16_t& out)
{
    if (m_end - m_pos < 4)
        return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = *m_pos++;
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        out = char16_t((out << 4) | digit);
    }
    return true;
}

bool JsonReader::string(QString& out)
{
    ++m_pos; // '"'
    // Gathered as UTF-8 and converted once: appending to a QString piece by piece is what
    // makes QJsonDocument slow.
    std::string& bytes = m_buffer;
    bytes.clear();
    // Escapes are written as valid UTF-8; raw text needs checking only when not ASCII.
    unsigned char seen = 0;
    while (true) {
        // A local cursor: stores through m_pos would be reloaded on every byte.
        const char* const run = m_pos;
        const char* p = run;
        const char* const end = m_end;
        while (p < end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20)
            seen |= static_cast<unsigned char>(*p++);
        m_pos = p;
        bytes.append(run, size_t(m_pos - run));
        if (m_pos == m_end || static_cast<unsigned char>(*m_pos) < 0x20)
            return false;
        if (*m_pos++ == '"')
            break;
        // An escape.
        if (m_pos == m_end)
            return false;
        switch (*m_pos++) {
        case '"':
            bytes += '"';
            break;
        case '\\':
            bytes += '\\';
            break;
        case '/':
            bytes += '/';
            break;
        case 'b':
            bytes += '\b';
            break;
        case 'f':
            bytes += '\f';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 't':
            bytes += '\t';
            break;
        case 'u': {
            char16_t unit;
            if (!hex4(unit) || QChar::isLowSurrogate(unit))
                return false;
            char32_t codePoint = unit;
            if (QChar::isHighSurrogate(unit)) {
                char16_t low;
                if (m_end - m_pos < 2 || m_pos[0] != '\\' || m_pos[1] != 'u')
                    return false;
                m_pos += 2;
                if (!hex4(low) || !QChar::isLowSurrogate(low))
                    return false;
                codePoint = QChar::surrogateToUcs4(unit, low);
            }
            appendUtf8(bytes, codePoint);
            if (codePoint >= 0x80)
                seen |= 0x80;
            break;
        }
        default:
            return false;
        }
    }
    if (seen < 0x80) {
        out = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
        return true;
    }
    // Checked while converting: Qt's decoder flags overlong forms, surrogates and stray bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}

void JsonReader::appendUtf8(std::string& bytes, char32_t codePoint)
{
    if (codePoint < 0x80) {
        bytes += char(codePoint);
    } else if (codePoint < 0x800) {
        bytes += char(0xc0 | (codePoint >> 6));
        bytes += char(0x80 | (codePoint & 0x3f));
    } else if (codePoint < 0x10000) {
        bytes += char(0xe0 | (codePoint >> 12));
        bytes += char(0x80 | ((codePoint >> 6) & 0x3f));
        bytes += char(0x80 | (codePoint & 0x3f));
    } else {
        bytes += char(0xf0 | (codePoint >> 18));
        bytes += char(0x80 | ((codePoint >> 12) & 0x3f));
        bytes += char(0x80 | ((codePoint >> 6) & 0x3f));
        bytes += char(0x80 | (codePoint & 0x3f));
    }
}

bool JsonReader::number(QVariant& out)
{
    const char* start = m_pos;
    bool integral = true;
    const auto digits = [this] {
        const char* from = m_pos;
        while (m_pos < m_end && *m_pos >= '0' && *m_pos <= '9')
            ++m_pos;
        return m_pos - from;
    };
    if (m_pos < m_end && *m_pos == '-')
        ++m_pos;
    if (m_pos < m_end && *m_pos == '0')
        ++m_pos;
    else if (digits() == 0)
        return false;
    if (m_pos < m_end && *m_pos == '.') {
        ++m_pos;
        integral = false;
        if (digits() == 0)
            return false;
    }
    if (m_pos < m_end && (*m_pos == 'e' || *m_pos == 'E')) {
        ++m_pos;
        integral = false;
        if (m_pos < m_end && (*m_pos == '+' || *m_pos == '-'))
            ++m_pos;
        if (digits() == 0)
            return false;
    }
    const QByteArray text(start, m_pos - start);
    bool ok = false;
    if (integral) {
        const qint64 integer = text.toLongLong(&ok);
        if (ok) {
            out = integer;
            return true;
        }
    }
    const double real = text.toDouble(&ok);
    out = real;
    return ok;
}

bool JsonReader::literal(const char* word, QVariant value, QVariant& out)
{
    const auto length = qsizetype(std::strlen(word));
    if (m_end - m_pos < length || std::memcmp(m_pos, word, size_t(length)) != 0)
        return false;
    m_pos += length;
    out = std::move(value);
    return true;
}
