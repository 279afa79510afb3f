#include "platform/linux/wayland/XkbKeyboard.h"

#include <QByteArray>

#include <xkbcommon/xkbcommon.h>

namespace {

// evdev codes are XKB's minus 8.
constexpr quint32 kEvdevOffset = 8;

struct KeysymName
{
    xkb_keysym_t keysym;
    int key;
};

constexpr KeysymName kNamedKeys[] = {
    { XKB_KEY_Escape, Qt::Key_Escape },
    { XKB_KEY_Return, Qt::Key_Return },
    { XKB_KEY_KP_Enter, Qt::Key_Enter },
    { XKB_KEY_Tab, Qt::Key_Tab },
    { XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab },
    { XKB_KEY_BackSpace, Qt::Key_Backspace },
    { XKB_KEY_Delete, Qt::Key_Delete },
    { XKB_KEY_Left, Qt::Key_Left },
    { XKB_KEY_Right, Qt::Key_Right },
    { XKB_KEY_Up, Qt::Key_Up },
    { XKB_KEY_Down, Qt::Key_Down },
    { XKB_KEY_KP_Left, Qt::Key_Left },
    { XKB_KEY_KP_Right, Qt::Key_Right },
    { XKB_KEY_KP_Up, Qt::Key_Up },
    { XKB_KEY_KP_Down, Qt::Key_Down },
    { XKB_KEY_Home, Qt::Key_Home },
    { XKB_KEY_End, Qt::Key_End },
    { XKB_KEY_Page_Up, Qt::Key_PageUp },
    { XKB_KEY_Page_Down, Qt::Key_PageDown },
    { XKB_KEY_Shift_L, Qt::Key_Shift },
    { XKB_KEY_Shift_R, Qt::Key_Shift },
    { XKB_KEY_Control_L, Qt::Key_Control },
    { XKB_KEY_Control_R, Qt::Key_Control },
    { XKB_KEY_Alt_L, Qt::Key_Alt },
    { XKB_KEY_Alt_R, Qt::Key_Alt },
    { XKB_KEY_Super_L, Qt::Key_Meta },
    { XKB_KEY_Super_R, Qt::Key_Meta },
    { XKB_KEY_F1, Qt::Key_F1 },
    { XKB_KEY_F2, Qt::Key_F2 },
    { XKB_KEY_F3, Qt::Key_F3 },
    { XKB_KEY_F4, Qt::Key_F4 },
    { XKB_KEY_F5, Qt::Key_F5 },
    { XKB_KEY_F6, Qt::Key_F6 },
    { XKB_KEY_F7, Qt::Key_F7 },
    { XKB_KEY_F8, Qt::Key_F8 },
    { XKB_KEY_F9, Qt::Key_F9 },
    { XKB_KEY_F10, Qt::Key_F10 },
    { XKB_KEY_F11, Qt::Key_F11 },
    { XKB_KEY_F12, Qt::Key_F12 },
};

} // namespace

void XkbKeyboard::ContextDeleter::operator()(xkb_context* context) const
{
    xkb_context_unref(context);
}

void XkbKeyboard::KeymapDeleter::operator()(xkb_keymap* keymap) const
{
    xkb_keymap_unref(keymap);
}

void XkbKeyboard::StateDeleter::operator()(xkb_state* state) const
{
    xkb_state_unref(state);
}

XkbKeyboard::XkbKeyboard()
    : m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS))
{ }

XkbKeyboard::~XkbKeyboard() = default;

bool XkbKeyboard::setKeymap(const QByteArray& text)
{
    if (!m_context || text.isEmpty())
        return false;
    // The compositor's text ends with a NUL that the parser must not see as content.
    const QByteArray source = text.endsWith('\0') ? text.chopped(1) : text;
    std::unique_ptr<xkb_keymap, KeymapDeleter> keymap(
        xkb_keymap_new_from_buffer(m_context.get(), source.constData(), size_t(source.size()),
            XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap)
        return false;
    std::unique_ptr<xkb_state, StateDeleter> state(xkb_state_new(keymap.get()));
    if (!state)
        return false;
    m_state = std::move(state);
    m_keymap = std::move(keymap);
    return true;
}

void XkbKeyboard::updateModifiers(quint32 depressed, quint32 latched, quint32 locked, quint32 group)
{
    if (m_state)
        xkb_state_update_mask(m_state.get(), depressed, latched, locked, 0, 0, group);
}

Qt::KeyboardModifiers XkbKeyboard::modifiers() const
{
    Qt::KeyboardModifiers modifiers;
    if (!m_state)
        return modifiers;
    const auto active = [this](const char* name) {
        return xkb_state_mod_name_is_active(m_state.get(), name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    if (active(XKB_MOD_NAME_SHIFT))
        modifiers |= Qt::ShiftModifier;
    if (active(XKB_MOD_NAME_CTRL))
        modifiers |= Qt::ControlModifier;
    if (active(XKB_MOD_NAME_ALT))
        modifiers |= Qt::AltModifier;
    if (active(XKB_MOD_NAME_LOGO))
        modifiers |= Qt::MetaModifier;
    return modifiers;
}

XkbKeyboard::Key XkbKeyboard::translate(quint32 keycode) const
{
    Key key;
    if (!m_state)
        return key;
    const xkb_keycode_t code = keycode + kEvdevOffset;
    const xkb_keysym_t keysym = xkb_state_key_get_one_sym(m_state.get(), code);
    key.key = qtKeyForKeysym(keysym);
    char utf8[16] = {};
    const int length = xkb_state_key_get_utf8(m_state.get(), code, utf8, sizeof utf8);
    if (length > 0 && static_cast<unsigned char>(utf8[0]) >= 0x20 && utf8[0] != 0x7f)
        key.text = QString::fromUtf8(utf8, length);
    key.modifiers = modifiers();
    return key;
}

int XkbKeyboard::qtKeyForKeysym(quint32 keysym)
{
    for (const KeysymName& named : kNamedKeys) {
        if (named.keysym == keysym)
            return named.key;
    }
    const quint32 character = xkb_keysym_to_utf32(keysym);
    if (character < 0x20 || character == 0x7f)
        return 0;
    // Qt names printable keys by their upper-case character.
    return int(QChar::toUpper(char32_t(character)));
}
