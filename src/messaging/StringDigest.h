#pragma once

#include <QString>

// The salted MD5 digests of the companion's script check.
namespace StringDigest {

// MD5 of salt followed by text, as 32 lowercase hex digits. Only the first N bytes of the
// UTF-8 encoding are digested, N being the UTF-16 length: the companion counts the same way,
// so non-ASCII text loses its last bytes on both sides alike.
QString md5WithSalt(const QString& text, const QString& salt);
QString md5(const QString& text);

} // namespace StringDigest
