#pragma once

#include "foundation/KeyCombo.h"

#include <QString>

// How a key combination is written wherever the user reads it, in the recorder, in alerts and
// in the log: the modifiers in the order Qt and Linux desktops use ("Ctrl+Alt+Shift+Super+"),
// then the key's name as QKeySequence gives it ("K", "F5", "Space", "Esc", "Left").
class ShortcutFormatter
{
public:
    static QString modifiersString(quint64 modifierFlags);
    // Upper case for keys that produce a character. Empty when the key has no name.
    static QString keyString(qint64 keyCode);
    // A key known only by its X keysym: its character in upper case, else its number.
    static QString keySymString(quint32 keySym);
    static QString string(const KeyCombo& combo);
};
