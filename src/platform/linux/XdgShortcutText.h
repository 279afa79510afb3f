#pragma once

#include "foundation/KeyCombo.h"

#include <QString>

// A key combination as the freedesktop shortcuts format spells it for the GlobalShortcuts
// portal's preferred trigger: modifiers SHIFT, CTRL, ALT and LOGO, then the key's keysym name
// ("CTRL+ALT+space").
class XdgShortcutText
{
public:
    // Empty for a combination without a key, or a key without a keysym.
    static QString of(const KeyCombo& combo);
};
