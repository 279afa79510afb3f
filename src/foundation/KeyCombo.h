#pragma once

#include <QtGlobal>

// A key with its modifiers, in the program's key representation (foundation/VirtualKeys.h).
struct KeyCombo
{
    qint64 keyCode = -1; // virtual key code; negative when the combination has no key
    quint64 modifierFlags = 0; // ModifierFlag bits

    bool hasKey() const { return keyCode >= 0; }
    friend bool operator==(const KeyCombo&, const KeyCombo&) = default;
};
