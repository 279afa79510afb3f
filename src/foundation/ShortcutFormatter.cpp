#include "foundation/ShortcutFormatter.h"

#include "foundation/KeyMapping.h"
#include "foundation/VirtualKeys.h"

#include <QKeySequence>

QString ShortcutFormatter::modifiersString(quint64 modifierFlags)
{
    // Qt calls Super "Meta"; desktops' keyboard settings call it Super.
    QString text;
    if (modifierFlags & ModifierFlag::Ctrl)
        text += QStringLiteral("Ctrl+");
    if (modifierFlags & ModifierFlag::Alt)
        text += QStringLiteral("Alt+");
    if (modifierFlags & ModifierFlag::Shift)
        text += QStringLiteral("Shift+");
    if (modifierFlags & ModifierFlag::Super)
        text += QStringLiteral("Super+");
    return text;
}

QString ShortcutFormatter::keyString(qint64 keyCode)
{
    const std::optional<int> qtKey = KeyMapping::qtKeyForKeyCode(keyCode);
    if (!qtKey)
        return {};
    // Without the keypad modifier: the recorder names the key, "Num+" would read as a chord.
    const QString name = QKeySequence(*qtKey).toString(QKeySequence::PortableText);
    // A character in upper case, as printed on the key; named keys as Qt spells them.
    return name.size() == 1 ? name.toUpper() : name;
}

QString ShortcutFormatter::string(const KeyCombo& combo)
{
    QString text = modifiersString(combo.modifierFlags);
    if (combo.hasKey())
        text += keyString(combo.keyCode);
    return text;
}
