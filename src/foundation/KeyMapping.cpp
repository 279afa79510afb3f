#include "foundation/KeyMapping.h"

#include "foundation/VirtualKeys.h"

#include <array>

namespace {

// One row of a key table, searched by either member. Further Qt keys for a code belong below its
// preferred row, because both searches stop at the first match.
struct KeyPair
{
    int qtKey;
    qint64 keyCode;
};

// The first entry of a code is its Qt key when mapping back.
constexpr KeyPair kKeys[] = {
    { Qt::Key_A, kVK_ANSI_A },
    { Qt::Key_B, kVK_ANSI_B },
    { Qt::Key_C, kVK_ANSI_C },
    { Qt::Key_D, kVK_ANSI_D },
    { Qt::Key_E, kVK_ANSI_E },
    { Qt::Key_F, kVK_ANSI_F },
    { Qt::Key_G, kVK_ANSI_G },
    { Qt::Key_H, kVK_ANSI_H },
    { Qt::Key_I, kVK_ANSI_I },
    { Qt::Key_J, kVK_ANSI_J },
    { Qt::Key_K, kVK_ANSI_K },
    { Qt::Key_L, kVK_ANSI_L },
    { Qt::Key_M, kVK_ANSI_M },
    { Qt::Key_N, kVK_ANSI_N },
    { Qt::Key_O, kVK_ANSI_O },
    { Qt::Key_P, kVK_ANSI_P },
    { Qt::Key_Q, kVK_ANSI_Q },
    { Qt::Key_R, kVK_ANSI_R },
    { Qt::Key_S, kVK_ANSI_S },
    { Qt::Key_T, kVK_ANSI_T },
    { Qt::Key_U, kVK_ANSI_U },
    { Qt::Key_V, kVK_ANSI_V },
    { Qt::Key_W, kVK_ANSI_W },
    { Qt::Key_X, kVK_ANSI_X },
    { Qt::Key_Y, kVK_ANSI_Y },
    { Qt::Key_Z, kVK_ANSI_Z },
    { Qt::Key_0, kVK_ANSI_0 },
    { Qt::Key_1, kVK_ANSI_1 },
    { Qt::Key_2, kVK_ANSI_2 },
    { Qt::Key_3, kVK_ANSI_3 },
    { Qt::Key_4, kVK_ANSI_4 },
    { Qt::Key_5, kVK_ANSI_5 },
    { Qt::Key_6, kVK_ANSI_6 },
    { Qt::Key_7, kVK_ANSI_7 },
    { Qt::Key_8, kVK_ANSI_8 },
    { Qt::Key_9, kVK_ANSI_9 },
    { Qt::Key_Equal, kVK_ANSI_Equal },
    { Qt::Key_Minus, kVK_ANSI_Minus },
    { Qt::Key_BracketLeft, kVK_ANSI_LeftBracket },
    { Qt::Key_BracketRight, kVK_ANSI_RightBracket },
    { Qt::Key_Apostrophe, kVK_ANSI_Quote },
    { Qt::Key_Semicolon, kVK_ANSI_Semicolon },
    { Qt::Key_Backslash, kVK_ANSI_Backslash },
    { Qt::Key_Comma, kVK_ANSI_Comma },
    { Qt::Key_Slash, kVK_ANSI_Slash },
    { Qt::Key_Period, kVK_ANSI_Period },
    { Qt::Key_QuoteLeft, kVK_ANSI_Grave },
    // With Shift held Qt reports the shifted symbol of a US layout; it is the same key.
    { Qt::Key_Exclam, kVK_ANSI_1 },
    { Qt::Key_At, kVK_ANSI_2 },
    { Qt::Key_NumberSign, kVK_ANSI_3 },
    { Qt::Key_Dollar, kVK_ANSI_4 },
    { Qt::Key_Percent, kVK_ANSI_5 },
    { Qt::Key_AsciiCircum, kVK_ANSI_6 },
    { Qt::Key_Ampersand, kVK_ANSI_7 },
    { Qt::Key_Asterisk, kVK_ANSI_8 },
    { Qt::Key_ParenLeft, kVK_ANSI_9 },
    { Qt::Key_ParenRight, kVK_ANSI_0 },
    { Qt::Key_Plus, kVK_ANSI_Equal },
    { Qt::Key_Underscore, kVK_ANSI_Minus },
    { Qt::Key_BraceLeft, kVK_ANSI_LeftBracket },
    { Qt::Key_BraceRight, kVK_ANSI_RightBracket },
    { Qt::Key_QuoteDbl, kVK_ANSI_Quote },
    { Qt::Key_Colon, kVK_ANSI_Semicolon },
    { Qt::Key_Bar, kVK_ANSI_Backslash },
    { Qt::Key_Less, kVK_ANSI_Comma },
    { Qt::Key_Question, kVK_ANSI_Slash },
    { Qt::Key_Greater, kVK_ANSI_Period },
    { Qt::Key_AsciiTilde, kVK_ANSI_Grave },
    { Qt::Key_Return, kVK_Return },
    { Qt::Key_Tab, kVK_Tab },
    { Qt::Key_Backtab, kVK_Tab },
    { Qt::Key_Space, kVK_Space },
    { Qt::Key_Backspace, kVK_Delete },
    { Qt::Key_Escape, kVK_Escape },
    { Qt::Key_Delete, kVK_ForwardDelete },
    { Qt::Key_Insert, kVK_Help },
    { Qt::Key_Help, kVK_Help },
    { Qt::Key_Home, kVK_Home },
    { Qt::Key_End, kVK_End },
    { Qt::Key_PageUp, kVK_PageUp },
    { Qt::Key_PageDown, kVK_PageDown },
    { Qt::Key_Left, kVK_LeftArrow },
    { Qt::Key_Right, kVK_RightArrow },
    { Qt::Key_Down, kVK_DownArrow },
    { Qt::Key_Up, kVK_UpArrow },
    { Qt::Key_F1, kVK_F1 },
    { Qt::Key_F2, kVK_F2 },
    { Qt::Key_F3, kVK_F3 },
    { Qt::Key_F4, kVK_F4 },
    { Qt::Key_F5, kVK_F5 },
    { Qt::Key_F6, kVK_F6 },
    { Qt::Key_F7, kVK_F7 },
    { Qt::Key_F8, kVK_F8 },
    { Qt::Key_F9, kVK_F9 },
    { Qt::Key_F10, kVK_F10 },
    { Qt::Key_F11, kVK_F11 },
    { Qt::Key_F12, kVK_F12 },
    { Qt::Key_F13, kVK_F13 },
    { Qt::Key_F14, kVK_F14 },
    { Qt::Key_F15, kVK_F15 },
    { Qt::Key_F16, kVK_F16 },
    { Qt::Key_F17, kVK_F17 },
    { Qt::Key_F18, kVK_F18 },
    { Qt::Key_F19, kVK_F19 },
    { Qt::Key_F20, kVK_F20 },
    { Qt::Key_VolumeUp, kVK_VolumeUp },
    { Qt::Key_VolumeDown, kVK_VolumeDown },
    { Qt::Key_VolumeMute, kVK_Mute },
    { Qt::Key_Shift, kVK_Shift },
    { Qt::Key_Control, kVK_Ctrl },
    { Qt::Key_Meta, kVK_Super },
    { Qt::Key_Super_L, kVK_Super },
    { Qt::Key_Super_R, kVK_RightSuper },
    { Qt::Key_Alt, kVK_Alt },
    { Qt::Key_AltGr, kVK_RightAlt },
    { Qt::Key_CapsLock, kVK_CapsLock },
};

// Keys of the numeric keypad, which Qt reports with Qt::KeypadModifier.
constexpr KeyPair kKeypadKeys[] = {
    { Qt::Key_0, kVK_ANSI_Keypad0 },
    { Qt::Key_1, kVK_ANSI_Keypad1 },
    { Qt::Key_2, kVK_ANSI_Keypad2 },
    { Qt::Key_3, kVK_ANSI_Keypad3 },
    { Qt::Key_4, kVK_ANSI_Keypad4 },
    { Qt::Key_5, kVK_ANSI_Keypad5 },
    { Qt::Key_6, kVK_ANSI_Keypad6 },
    { Qt::Key_7, kVK_ANSI_Keypad7 },
    { Qt::Key_8, kVK_ANSI_Keypad8 },
    { Qt::Key_9, kVK_ANSI_Keypad9 },
    { Qt::Key_Period, kVK_ANSI_KeypadDecimal },
    { Qt::Key_Comma, kVK_ANSI_KeypadDecimal },
    { Qt::Key_Asterisk, kVK_ANSI_KeypadMultiply },
    { Qt::Key_Plus, kVK_ANSI_KeypadPlus },
    { Qt::Key_Minus, kVK_ANSI_KeypadMinus },
    { Qt::Key_Slash, kVK_ANSI_KeypadDivide },
    { Qt::Key_Equal, kVK_ANSI_KeypadEquals },
    { Qt::Key_Enter, kVK_ANSI_KeypadEnter },
    { Qt::Key_Clear, kVK_ANSI_KeypadClear },
};

// One modifier in both notations; the same rows serve both directions, so the two conversions
// cannot drift apart.
struct FlagPair
{
    Qt::KeyboardModifier qt;
    quint64 flag;
};

constexpr std::array<FlagPair, 4> kFlags { {
    { Qt::ShiftModifier, ModifierFlag::Shift },
    { Qt::ControlModifier, ModifierFlag::Ctrl },
    { Qt::MetaModifier, ModifierFlag::Super },
    { Qt::AltModifier, ModifierFlag::Alt },
} };

// Keys that comboForQt() treats as modifiers alone. They have codes in the key table as well, so
// keyCodeForQtKey() still answers for them; a modifier key added there needs a case here too.
bool isModifierKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

// A linear search by Qt key; the array reference lets one template serve tables of different
// lengths. Empty when the table has no such key.
template<std::size_t N> std::optional<qint64> findCode(const KeyPair (&table)[N], int qtKey)
{
    for (const KeyPair& pair : table) {
        if (pair.qtKey == qtKey)
            return pair.keyCode;
    }
    return std::nullopt;
}

// The reverse search, where row order decides: the code of the 1 key gives Key_1 and not
// Key_Exclam, the Tab code gives Key_Tab and not Key_Backtab, and the Help code gives Key_Insert.
template<std::size_t N> std::optional<int> findKey(const KeyPair (&table)[N], qint64 keyCode)
{
    for (const KeyPair& pair : table) {
        if (pair.keyCode == keyCode)
            return pair.qtKey;
    }
    return std::nullopt;
}

} // namespace

std::optional<qint64> KeyMapping::keyCodeForQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The keypad table goes first, since digits and signs are in both tables. A key it lacks falls
    // through to the main one: Key_Left with the keypad modifier, for example, gives the ordinary
    // left arrow.
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (auto code = findCode(kKeypadKeys, qtKey))
            return code;
    }
    // Key_Enter is the keypad's key even when the modifier is absent; the main table lists only
    // Key_Return.
    if (qtKey == Qt::Key_Enter)
        return kVK_ANSI_KeypadEnter;
    return findCode(kKeys, qtKey);
}

std::optional<int> KeyMapping::qtKeyForKeyCode(qint64 keyCode, bool* keypad)
{
    // The keypad flag is written on both paths, and is false for an unknown code as well. A caller
    // that passes null gets only the key, and cannot tell keypad 5 from the 5 of the top row.
    if (auto key = findKey(kKeypadKeys, keyCode)) {
        if (keypad)
            *keypad = true;
        return key;
    }
    if (keypad)
        *keypad = false;
    return findKey(kKeys, keyCode);
}

quint64 KeyMapping::modifierFlagsForQt(Qt::KeyboardModifiers modifiers)
{
    // Starts from no flags and adds those of the table. Other Qt modifiers, such as
    // KeypadModifier, have no flag and are dropped.
    quint64 flags = 0;
    for (const FlagPair& pair : kFlags) {
        if (modifiers.testFlag(pair.qt))
            flags |= pair.flag;
    }
    return flags;
}

Qt::KeyboardModifiers KeyMapping::qtModifiersForFlags(quint64 modifierFlags)
{
    // The inverse of modifierFlagsForQt() for the four listed modifiers; bits outside the table
    // are ignored.
    Qt::KeyboardModifiers modifiers;
    for (const FlagPair& pair : kFlags) {
        if (modifierFlags & pair.flag)
            modifiers |= pair.qt;
    }
    return modifiers;
}

std::optional<KeyCombo> KeyMapping::comboForQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Taken from the given modifiers alone: Key_Shift passed without ShiftModifier gives no Shift
    // flag.
    const quint64 flags = modifierFlagsForQt(modifiers);
    // The code -1 makes hasKey() false, so a caller can show modifiers held so far. That differs
    // from the empty result below, which means a key without a code.
    if (isModifierKey(qtKey))
        return KeyCombo { -1, flags };
    const auto code = keyCodeForQtKey(qtKey, modifiers);
    if (!code)
        return std::nullopt;
    // Shift with Key_Exclam, for example, gives the code of the 1 key and the Shift flag;
    // qtCombinationFor() turns that into Shift with Key_1.
    return KeyCombo { *code, flags };
}

std::optional<QKeyCombination> KeyMapping::qtCombinationFor(const KeyCombo& combo)
{
    // A combination of modifiers alone has no Qt counterpart here.
    if (!combo.hasKey())
        return std::nullopt;
    bool keypad = false;
    const auto key = qtKeyForKeyCode(combo.keyCode, &keypad);
    if (!key)
        return std::nullopt;
    Qt::KeyboardModifiers modifiers = qtModifiersForFlags(combo.modifierFlags);
    // The flags carry no keypad bit, so it is restored from the code. Control with keypad 5 is
    // stored as the Keypad5 code and Command; without this step it would come back as Control with
    // the top-row 5.
    if (keypad)
        modifiers |= Qt::KeypadModifier;
    return QKeyCombination(modifiers, Qt::Key(*key));
}
