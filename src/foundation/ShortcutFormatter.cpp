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

QString ShortcutFormatter::keySymString(quint32 keySym)
{
    // Latin-1 keysyms are their characters; 0x01000000 plus a code point is that character.
    char32_t character = 0;
    if (keySym >= 0x20 && keySym <= 0xff && keySym != 0x7f)
        character = keySym;
    else if ((keySym & 0xff000000) == 0x01000000)
        character = keySym & 0x00ffffff;
    if (character == 0)
        return QStringLiteral("Key 0x%1").arg(keySym, 0, 16);
    return QString::fromUcs4(&character, 1).toUpper();
}

QString ShortcutFormatter::string(const KeyCombo& combo)
{
    QString text = modifiersString(combo.modifierFlags);
    if (combo.keyCode >= 0)
        text += keyString(combo.keyCode);
    else if (combo.keySym != 0)
        text += keySymString(combo.keySym);
    return text;
}
