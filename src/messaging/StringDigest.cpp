#include "messaging/StringDigest.h"

#include <QCryptographicHash>

namespace StringDigest {

QString md5WithSalt(const QString& text, const QString& salt)
{
    const QString joined = salt + text;
    const QByteArray bytes = joined.toUtf8().left(joined.size());
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString md5(const QString& text)
{
    return md5WithSalt(text, QString());
}

} // namespace StringDigest
