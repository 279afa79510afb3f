#pragma once

#include <QByteArray>

// Screens property-list bytes before libplist parses them: libplist aborts the process on a
// string or key holding a NUL character (an assertion in its getters) and recurses without
// limit on nesting and cycles. Such input is refused instead.
class PlistInputGuard
{
public:
    static bool accepts(const QByteArray& data, int maxDepth);
};
