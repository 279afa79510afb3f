#pragma once

#include <QByteArray>

// Screens property-list bytes before libplist parses them: libplist aborts the process on a
// key holding a NUL character (an assertion in its getters), recurses without limit on
// nesting and cycles, and takes time growing with the square of a dictionary's size. Such
// input is refused instead.
class PlistInputGuard
{
public:
    // Entries of one array or dictionary; no stored file of ours comes near.
    static constexpr quint64 kMaxEntries = 100000;
    // Values in the whole list.
    static constexpr quint64 kMaxNodes = 2000000;

    static bool accepts(const QByteArray& data, int maxDepth);
    // libplist reads an ASCII string of a binary list only up to a NUL (a UTF-16 one whole):
    // the same list with such strings in UTF-16, or data itself when none holds a NUL.
    static QByteArray withNulsKept(const QByteArray& data);
};
