#include "platform/linux/XdgShortcutText.h"

#include "foundation/VirtualKeys.h"
#include "platform/linux/X11KeySymbols.h"

#include <array>
#include <utility>
#include <xkbcommon/xkbcommon.h>

QString XdgShortcutText::of(const KeyCombo& combo)
{
    if (!combo.hasKey())
        return {};
    const std::optional<quint32> keysym = combo.keySym != 0
        ? std::optional<quint32>(combo.keySym)
        : X11KeySymbols::keysymForKeyCode(combo.keyCode);
    if (!keysym)
        return {};
    char name[64];
    if (xkb_keysym_get_name(*keysym, name, sizeof(name)) <= 0)
        return {};
    static constexpr std::array<std::pair<quint64, const char*>, 4> kModifiers { {
        { ModifierFlag::Shift, "SHIFT+" },
        { ModifierFlag::Ctrl, "CTRL+" },
        { ModifierFlag::Alt, "ALT+" },
        { ModifierFlag::Super, "LOGO+" },
    } };
    QString text;
    for (const auto& [flag, spelled] : kModifiers) {
        if (combo.modifierFlags & flag)
            text += QLatin1String(spelled);
    }
    return text + QString::fromLatin1(name);
}
