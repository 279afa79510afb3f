#include "foundation/LinkAddress.h"

#include <QObject>
#include <QUrl>

QString LinkAddress::refusal(const QString& text)
{
    const QString checked = checkedText(text);
    if (checked.isEmpty())
        return {};
    const QUrl url(checked, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("javascript") || scheme == QLatin1String("vbscript")
        || scheme == QLatin1String("data"))
        return QObject::tr("Addresses that run code or carry data cannot be saved as links.");
    if (!url.isValid() || url.isRelative() || (url.host().isEmpty() && url.path().isEmpty()))
        return QObject::tr("Enter a full address, such as https://example.org.");
    return {};
}
