/*
 * Cuts off the text before the first colon, provided every character of it is allowed in a scheme.
 */
#include "foundation/UrlScheme.h"

namespace {
bool isSchemeCharacter(QChar c, bool first)
{
    // Must come first: isLetter and isDigit also accept characters outside ASCII.
    if (c.unicode() > 0x7f)
        return false;
    const bool letter = c.isLetter();
    return first ? letter : letter || c.isDigit() || c == u'+' || c == u'-' || c == u'.';
}
} // namespace

QStringView UrlScheme::of(QStringView url)
{
    // Covers both no colon (-1) and nothing before it (0).
    const qsizetype colon = url.indexOf(u':');
    if (colon <= 0)
        return {};
    for (qsizetype i = 0; i < colon; ++i) {
        if (!isSchemeCharacter(url.at(i), i == 0))
            return {};
    }
    return url.first(colon);
}
