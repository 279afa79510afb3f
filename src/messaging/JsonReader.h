#pragma once

#include <QByteArrayView>
#include <QVariant>

#include <optional>
#include <string>

// Reads one JSON text (RFC 8259, UTF-8) into QVariant values: objects become QVariantMap,
// arrays QVariantList, strings QString, numbers qint64 or double, true and false bool, null
// a null QVariant. QJsonDocument builds strings with escapes one character at a time, which
// makes a 64 KB script message cost milliseconds; this copies runs of plain text at once.
class JsonReader
{
public:
    static constexpr int kMaxDepth = 512;

    // Empty for anything that is not exactly one valid JSON value, or nests too deep.
    static std::optional<QVariant> read(QByteArrayView utf8);

private:
    explicit JsonReader(QByteArrayView utf8);

    bool value(QVariant& out, int depth);
    bool object(QVariant& out, int depth);
    bool array(QVariant& out, int depth);
    bool string(QString& out);
    bool number(QVariant& out);
    bool literal(const char* word, QVariant value, QVariant& out);
    bool hex4(char16_t& out);
    void skipWhitespace();
    static void appendUtf8(std::string& bytes, char32_t codePoint);

    const char* m_pos;
    const char* m_end;
    std::string m_buffer;
};
