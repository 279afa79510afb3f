#pragma once

#include <QtGlobal>

// A key with its modifiers, in the program's key representation (foundation/VirtualKeys.h).
// A key that a US keyboard does not have (the German layout's "Ö") has no virtual key code:
// it is the X keysym the layout gives it.
struct KeyCombo
{
    qint64 keyCode = -1; // virtual key code; negative when the combination has none
    quint64 modifierFlags = 0; // ModifierFlag bits
    quint32 keySym = 0; // the key as the layout names it when it has no virtual code; 0 for none

    bool hasKey() const { return keyCode >= 0 || keySym != 0; }
    friend bool operator==(const KeyCombo&, const KeyCombo&) = default;
};
