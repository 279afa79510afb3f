#pragma once

#include "foundation/KeyCombo.h"

#include <QString>

// How the recorder writes a key combination: the modifiers in the order Super, Alt, Shift, Ctrl,
// as Linux desktops write them ("Super+Alt+Shift+Ctrl+"), then the key.
class ShortcutFormatter
{
public:
    static QString modifiersString(quint64 modifierFlags);
    // "F1" to "F20", "Space", a symbol for the special keys, otherwise the character the key
    // produces, in upper case. Empty when the key has no name.
    static QString keyString(qint64 keyCode);
    static QString string(const KeyCombo& combo);
};
