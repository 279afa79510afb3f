/*
 * Turns a key combination into the text the recorder shows. string() joins the modifier prefix
 * from modifiersString() with the name from keyString(), which tries a fixed table of special keys
 * before asking the keyboard mapping. Nothing is stored apart from that table, which is built on
 * first use.
 */
#include "preferences/ShortcutFormatter.h"

#include "foundation/KeyMapping.h"
#include "foundation/VirtualKeys.h"

#include <QHash>
#include <QKeySequence>

namespace {

const QHash<qint64, QString>& specialKeyNames()
{
    static const QHash<qint64, QString> names = {
        { kVK_F1, QStringLiteral("F1") },
        { kVK_F2, QStringLiteral("F2") },
        { kVK_F3, QStringLiteral("F3") },
        { kVK_F4, QStringLiteral("F4") },
        { kVK_F5, QStringLiteral("F5") },
        { kVK_F6, QStringLiteral("F6") },
        { kVK_F7, QStringLiteral("F7") },
        { kVK_F8, QStringLiteral("F8") },
        { kVK_F9, QStringLiteral("F9") },
        { kVK_F10, QStringLiteral("F10") },
        { kVK_F11, QStringLiteral("F11") },
        { kVK_F12, QStringLiteral("F12") },
        { kVK_F13, QStringLiteral("F13") },
        { kVK_F14, QStringLiteral("F14") },
        { kVK_F15, QStringLiteral("F15") },
        { kVK_F16, QStringLiteral("F16") },
        { kVK_F17, QStringLiteral("F17") },
        { kVK_F18, QStringLiteral("F18") },
        { kVK_F19, QStringLiteral("F19") },
        { kVK_F20, QStringLiteral("F20") },
        { kVK_Space, QStringLiteral("Space") },
        { kVK_Return, QStringLiteral("\u21A9") },
        { kVK_ANSI_KeypadEnter, QStringLiteral("\u2305") },
        { kVK_Tab, QStringLiteral("\u21E5") },
        { kVK_Delete, QStringLiteral("\u232B") },
        { kVK_ForwardDelete, QStringLiteral("\u2326") },
        { kVK_Escape, QStringLiteral("\u238B") },
        { kVK_LeftArrow, QStringLiteral("\u2190") },
        { kVK_RightArrow, QStringLiteral("\u2192") },
        { kVK_UpArrow, QStringLiteral("\u2191") },
        { kVK_DownArrow, QStringLiteral("\u2193") },
        { kVK_Home, QStringLiteral("\u2196") },
        { kVK_End, QStringLiteral("\u2198") },
        { kVK_PageUp, QStringLiteral("\u21DE") },
        { kVK_PageDown, QStringLiteral("\u21DF") },
        { kVK_ANSI_KeypadClear, QStringLiteral("\u2327") },
        // The key in the Help position is Insert on PC keyboards.
        { kVK_Help, QStringLiteral("Insert") },
    };
    return names;
}

} // namespace

// Each modifier brings its own trailing plus, so the result can stand alone while only modifiers
// are held. The flags do not carry the names written here: Control is shown as Super, Option as
// Alt and Command as Ctrl.
QString ShortcutFormatter::modifiersString(quint64 modifierFlags)
{
    QString text;
    if (modifierFlags & ModifierFlag::Control)
        text += QStringLiteral("Super+");
    if (modifierFlags & ModifierFlag::Option)
        text += QStringLiteral("Alt+");
    if (modifierFlags & ModifierFlag::Shift)
        text += QStringLiteral("Shift+");
    if (modifierFlags & ModifierFlag::Command)
        text += QStringLiteral("Ctrl+");
    return text;
}

QString ShortcutFormatter::keyString(qint64 keyCode)
{
    const auto special = specialKeyNames().constFind(keyCode);
    // The table takes precedence, so a key listed there never reaches the mapping below.
    if (special != specialKeyNames().constEnd())
        return *special;
    const std::optional<int> qtKey = KeyMapping::qtKeyForKeyCode(keyCode);
    // No Qt key for this code means no name, and the caller gets an empty string.
    if (!qtKey)
        return {};
    return QKeySequence(*qtKey).toString(QKeySequence::NativeText).toUpper();
}

// Shift and Command with the A key give "Shift+Ctrl+A". Without a key, or with one that has no
// name, the text ends in the plus, as in "Shift+Ctrl+".
QString ShortcutFormatter::string(const KeyCombo& combo)
{
    QString text = modifiersString(combo.modifierFlags);
    if (combo.hasKey())
        text += keyString(combo.keyCode);
    return text;
}
