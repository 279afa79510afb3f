#pragma once

#include <QVariantMap>

// What one stored item record may hold for this version to read it: a record past these is
// not made into an item (it would cost the first showing of the ring seconds and memory) and
// stays in the list file as it is. No record orvex writes comes near them: a collection of a
// thousand members holds some ten thousand values.
class RecordLimits
{
public:
    // Values in the record, its keys, arrays and dictionaries counted in.
    static constexpr qsizetype kMaxEntries = 20000;
    // Arrays and dictionaries inside one another, the record itself the first: some sixty
    // collections inside one another.
    static constexpr int kMaxDepth = 128;

    static bool fits(const QVariantMap& record);
};
