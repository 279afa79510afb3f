/*
 * Both digests take one path: salt and text are joined first and then encoded, so they are hashed
 * as one run of bytes.
 */
#include "messaging/StringDigest.h"

#include <QCryptographicHash>

namespace StringDigest {

QString md5WithSalt(const QString& text, const QString& salt)
{
    const QByteArray bytes = (salt + text).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString md5(const QString& text)
{
    return md5WithSalt(text, QString());
}

} // namespace StringDigest
