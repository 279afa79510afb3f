/*
 * Parses a whole JSON text with simdjson's DOM parser and copies the resulting tree into
 * QVariants. The parser rejects bad syntax and excess depth, then toVariant() walks the tree
 * recursively, with text() converting keys and strings. A failure at any level is passed up as
 * false, so the caller gets a complete value or nothing. The copying is needed because the
 * elements point into a parser that is gone once read() returns.
 */
#include "messaging/JsonReader.h"

#include <QStringDecoder>
#include <QVariantList>
#include <QVariantMap>

#include <simdjson.h>

namespace {

// simdjson lets an escaped lone surrogate through as the bytes of one; the decoder flags it.
std::optional<QString> text(std::string_view utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    if (decoder.hasError())
        return std::nullopt;
    return result;
}

bool toVariant(simdjson::dom::element element, QVariant& out)
{
    switch (element.type()) {
    case simdjson::dom::element_type::OBJECT: {
        QVariantMap map;
        for (const simdjson::dom::key_value_pair field : simdjson::dom::object(element)) {
            const std::optional<QString> key = text(field.key);
            QVariant member;
            if (!key || !toVariant(field.value, member))
                return false;
            // A repeated key keeps its last value, as other readers do.
            map.insert(*key, member);
        }
        out = map;
        return true;
    }
    case simdjson::dom::element_type::ARRAY: {
        QVariantList list;
        for (const simdjson::dom::element item : simdjson::dom::array(element)) {
            QVariant value;
            if (!toVariant(item, value))
                return false;
            list.append(value);
        }
        out = list;
        return true;
    }
    case simdjson::dom::element_type::STRING: {
        const std::optional<QString> value = text(std::string_view(element));
        if (!value)
            return false;
        out = *value;
        return true;
    }
    case simdjson::dom::element_type::INT64:
        out = qint64(int64_t(element));
        return true;
    case simdjson::dom::element_type::UINT64:
        // simdjson reports UINT64 only for integers above the signed 64-bit range. A double has 53
        // significant bits, so 18446744073709551615 becomes 18446744073709551616.
        out = double(uint64_t(element));
        return true;
    case simdjson::dom::element_type::DOUBLE:
        out = double(element);
        return true;
    case simdjson::dom::element_type::BOOL:
        out = bool(element);
        return true;
    case simdjson::dom::element_type::NULL_VALUE:
        // Still a success: null is an invalid QVariant, so callers must tell failure by the return
        // value and not by out.
        out = QVariant();
        return true;
    }
    return false;
}

} // namespace

std::optional<QVariant> JsonReader::read(QByteArrayView utf8)
{
    // A parser per message: its buffers grow to the message, and keeping them would hold the
    // largest message ever received in memory.
    simdjson::dom::parser parser;
    // The depth limit has to be set before parsing; it also bounds the recursion in toVariant().
    if (parser.allocate(size_t(utf8.size()), kMaxDepth) != simdjson::SUCCESS)
        return std::nullopt;
    simdjson::dom::element root;
    // By default parse() copies the input into a padded buffer of its own, so the caller's view
    // needs no spare bytes after its end.
    if (parser.parse(utf8.data(), size_t(utf8.size())).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    QVariant result;
    if (!toVariant(root, result))
        return std::nullopt;
    return result;
}
