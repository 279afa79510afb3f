#pragma once

#include <QStringView>

// The scheme of a URL as RFC 3986 spells one: an ASCII letter, then ASCII letters, digits,
// '+', '-' or '.', up to the first ':'.
class UrlScheme
{
public:
    // The scheme as written, or empty when the text does not start with one.
    static QStringView of(QStringView url);
};
