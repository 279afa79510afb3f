#include "messaging/IncomingUrlPolicy.h"

#include "foundation/Log.h"
#include "foundation/LogFlood.h"
#include "foundation/UrlScheme.h"

namespace {

constexpr qsizetype kMaxSchemeLength = 32;
constexpr qsizetype kMaxLoggedUrlLength = 200;

// The scheme, or empty for none or for one longer than any we speak.
QStringView schemeOf(QStringView url)
{
    const QStringView scheme = UrlScheme::of(url);
    return scheme.size() > kMaxSchemeLength ? QStringView() : scheme;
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
    // The size check comes first, so the scan below covers at most 200 characters.
    if (url.size() > kMaxLoggedUrlLength)
        return summary(url);
    for (const QChar c : url) {
        // Each half of a surrogate pair counts as non-printable, so a raw emoji also leads to the
        // summary.
        if (!c.isPrint())
            return summary(url);
    }
    return url.toString();
}

void IncomingUrlPolicy::logRefusal(QStringView url, const QString& reason)
{
    // Any local program can send a stream of these.
    static LogFlood flood(QStringLiteral("refused URL"));
    if (!flood.admit())
        return;
    ORVEX_WARN() << "refused URL (" + summary(url) + "):" << reason;
}
