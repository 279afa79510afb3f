#include "messaging/IncomingUrlPolicy.h"

#include "foundation/Log.h"

namespace {

constexpr qsizetype kMaxSchemeLength = 32;
constexpr qsizetype kMaxLoggedUrlLength = 200;

bool isSchemeCharacter(QChar c, bool first)
{
    if (c.unicode() > 0x7f)
        return false;
    const bool letter = c.isLetter();
    return first ? letter : letter || c.isDigit() || c == u'+' || c == u'-' || c == u'.';
}

// The scheme as RFC 3986 spells one, or empty.
QStringView schemeOf(QStringView url)
{
    const qsizetype colon = url.indexOf(u':');
    if (colon <= 0 || colon > kMaxSchemeLength)
        return {};
    for (qsizetype i = 0; i < colon; ++i) {
        if (!isSchemeCharacter(url.at(i), i == 0))
            return {};
    }
    return url.first(colon);
}

} // namespace

QString IncomingUrlPolicy::summary(QStringView url)
{
    const QStringView scheme = schemeOf(url);
    const QString length = QStringLiteral("%1 characters").arg(url.size());
    if (scheme.isEmpty())
        return QStringLiteral("no scheme, ") + length;
    return QStringLiteral("scheme ") + scheme.toString() + QStringLiteral(", ") + length;
}

QString IncomingUrlPolicy::logText(QStringView url)
{
    if (url.size() > kMaxLoggedUrlLength)
        return summary(url);
    for (const QChar c : url) {
        if (!c.isPrint())
            return summary(url);
    }
    return url.toString();
}

void IncomingUrlPolicy::logRefusal(QStringView url, const QString& reason)
{
    ORVEX_WARN() << "refused URL (" + summary(url) + "):" << reason;
}
