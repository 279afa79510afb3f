#pragma once

#include <QByteArrayView>
#include <QVariant>

#include <optional>

// Reads one JSON text (RFC 8259, UTF-8) into QVariant values: objects become QVariantMap,
// arrays QVariantList, strings QString, numbers qint64 or double, true and false bool, null
// a null QVariant. Any local program can send such text, so it goes through simdjson, which
// validates UTF-8, escapes and structure strictly and is several times faster than
// QJsonDocument on a 64 KB script message.
class JsonReader
{
public:
    static constexpr int kMaxDepth = 512;

    // Empty for anything that is not exactly one valid JSON value, nests too deep, or holds an
    // integer beyond 64 bits.
    static std::optional<QVariant> read(QByteArrayView utf8);
};
