#pragma once

#include <QString>

#include <optional>

// The percent escaping of message bodies on the companion channel.
namespace StringEscaping {

// Every UTF-8 byte becomes "%XX" except ASCII letters, digits and "-._~", so the result holds
// no ":" and no "/".
QString stringByAddingEscapeCharacters(const QString& text);

// "+" becomes a blank, then percent escapes are decoded as UTF-8. Empty when an escape is
// malformed or the decoded bytes are not valid UTF-8.
std::optional<QString> stringByRemovingEscapeCharacters(const QString& text);

// The same over UTF-8 bytes, answering the decoded bytes once they are known to be valid
// UTF-8: the receiving side hands them on to the JSON reader without another conversion.
std::optional<QByteArray> bytesByRemovingEscapeCharacters(QStringView text);

} // namespace StringEscaping
