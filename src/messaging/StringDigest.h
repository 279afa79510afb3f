#pragma once

#include <QString>

// The salted MD5 digests of the companion's script check.
namespace StringDigest {

// MD5 of the whole UTF-8 encoding of salt followed by text, as 32 lowercase hex digits. The
// toolkit digests the same way; cutting the bytes at the UTF-16 length instead, as the check
// once did, left the end of a non-ASCII script out, so a different tail verified.
QString md5WithSalt(const QString& text, const QString& salt);
QString md5(const QString& text);

} // namespace StringDigest
