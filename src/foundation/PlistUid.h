#pragma once

#include <QMetaType>
#include <QtGlobal>

// A UID value of a property list, the object reference of keyed archives.
struct PlistUid
{
    quint64 value = 0;
    friend bool operator==(const PlistUid&, const PlistUid&) = default;
};
Q_DECLARE_METATYPE(PlistUid)
