#pragma once

#include "foundation/KeyCombo.h"

#include <QByteArray>

#include <optional>

// The keyed archive (binary property list) of the "GlobalShortcut" preference: a root object
// with the integer entries "KeyCode" and "ModifierFlags".
class ShortcutArchive
{
public:
    // No combination archives a null root: the cleared shortcut.
    static QByteArray encode(const std::optional<KeyCombo>& combo);
    // Empty for a null root and for anything that is not such an archive.
    static std::optional<KeyCombo> decode(const QByteArray& data);
};
