#pragma once

#include "foundation/KeyCombo.h"

#include <QKeyCombination>
#include <Qt>

#include <optional>

// Qt keys and modifiers to and from the program's key representation. Qt calls Super "Meta".
class KeyMapping
{
public:
    // Keypad keys are told apart by Qt::KeypadModifier. Empty for keys without a virtual code.
    static std::optional<qint64> keyCodeForQtKey(
        int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Empty for codes without a Qt key; keypad codes come with *keypad set.
    static std::optional<int> qtKeyForKeyCode(qint64 keyCode, bool* keypad = nullptr);

    // Only Shift, Ctrl, Alt and Super: the flags a shortcut keeps.
    static quint64 modifierFlagsForQt(Qt::KeyboardModifiers modifiers);
    static Qt::KeyboardModifiers qtModifiersForFlags(quint64 modifierFlags);

    // A key event's key and modifiers; empty when the key has no virtual code. A lone
    // modifier key gives a combination without a key.
    static std::optional<KeyCombo> comboForQt(int qtKey, Qt::KeyboardModifiers modifiers);
    static std::optional<QKeyCombination> qtCombinationFor(const KeyCombo& combo);
};
