#include "platform/linux/X11KeySymbols.h"

#include "foundation/VirtualKeys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace {

// One row of the table, read in either direction.
struct KeyPair
{
    qint64 keyCode;
    quint32 keysym;
};

constexpr KeyPair kPairs[] = {
    { kVK_ANSI_A, XK_a },
    { kVK_ANSI_B, XK_b },
    { kVK_ANSI_C, XK_c },
    { kVK_ANSI_D, XK_d },
    { kVK_ANSI_E, XK_e },
    { kVK_ANSI_F, XK_f },
    { kVK_ANSI_G, XK_g },
    { kVK_ANSI_H, XK_h },
    { kVK_ANSI_I, XK_i },
    { kVK_ANSI_J, XK_j },
    { kVK_ANSI_K, XK_k },
    { kVK_ANSI_L, XK_l },
    { kVK_ANSI_M, XK_m },
    { kVK_ANSI_N, XK_n },
    { kVK_ANSI_O, XK_o },
    { kVK_ANSI_P, XK_p },
    { kVK_ANSI_Q, XK_q },
    { kVK_ANSI_R, XK_r },
    { kVK_ANSI_S, XK_s },
    { kVK_ANSI_T, XK_t },
    { kVK_ANSI_U, XK_u },
    { kVK_ANSI_V, XK_v },
    { kVK_ANSI_W, XK_w },
    { kVK_ANSI_X, XK_x },
    { kVK_ANSI_Y, XK_y },
    { kVK_ANSI_Z, XK_z },
    { kVK_ANSI_0, XK_0 },
    { kVK_ANSI_1, XK_1 },
    { kVK_ANSI_2, XK_2 },
    { kVK_ANSI_3, XK_3 },
    { kVK_ANSI_4, XK_4 },
    { kVK_ANSI_5, XK_5 },
    { kVK_ANSI_6, XK_6 },
    { kVK_ANSI_7, XK_7 },
    { kVK_ANSI_8, XK_8 },
    { kVK_ANSI_9, XK_9 },
    { kVK_ANSI_Equal, XK_equal },
    { kVK_ANSI_Minus, XK_minus },
    { kVK_ANSI_RightBracket, XK_bracketright },
    { kVK_ANSI_LeftBracket, XK_bracketleft },
    { kVK_ANSI_Quote, XK_apostrophe },
    { kVK_ANSI_Semicolon, XK_semicolon },
    { kVK_ANSI_Backslash, XK_backslash },
    { kVK_ANSI_Comma, XK_comma },
    { kVK_ANSI_Slash, XK_slash },
    { kVK_ANSI_Period, XK_period },
    { kVK_ANSI_Grave, XK_grave },
    { kVK_ANSI_KeypadDecimal, XK_KP_Decimal },
    { kVK_ANSI_KeypadMultiply, XK_KP_Multiply },
    { kVK_ANSI_KeypadPlus, XK_KP_Add },
    { kVK_ANSI_KeypadClear, XK_Num_Lock }, // the key in Clear's place on PC keyboards
    { kVK_ANSI_KeypadDivide, XK_KP_Divide },
    { kVK_ANSI_KeypadEnter, XK_KP_Enter },
    { kVK_ANSI_KeypadMinus, XK_KP_Subtract },
    { kVK_ANSI_KeypadEquals, XK_KP_Equal },
    { kVK_ANSI_Keypad0, XK_KP_0 },
    { kVK_ANSI_Keypad1, XK_KP_1 },
    { kVK_ANSI_Keypad2, XK_KP_2 },
    { kVK_ANSI_Keypad3, XK_KP_3 },
    { kVK_ANSI_Keypad4, XK_KP_4 },
    { kVK_ANSI_Keypad5, XK_KP_5 },
    { kVK_ANSI_Keypad6, XK_KP_6 },
    { kVK_ANSI_Keypad7, XK_KP_7 },
    { kVK_ANSI_Keypad8, XK_KP_8 },
    { kVK_ANSI_Keypad9, XK_KP_9 },
    { kVK_Return, XK_Return },
    { kVK_Tab, XK_Tab },
    { kVK_Space, XK_space },
    { kVK_Delete, XK_BackSpace },
    { kVK_Escape, XK_Escape },
    { kVK_Ctrl, XK_Control_L },
    { kVK_RightCtrl, XK_Control_R },
    { kVK_Shift, XK_Shift_L },
    { kVK_RightShift, XK_Shift_R },
    { kVK_CapsLock, XK_Caps_Lock },
    { kVK_Alt, XK_Alt_L },
    { kVK_RightAlt, XK_Alt_R },
    { kVK_Super, XK_Super_L },
    { kVK_RightSuper, XK_Super_R },
    { kVK_F1, XK_F1 },
    { kVK_F2, XK_F2 },
    { kVK_F3, XK_F3 },
    { kVK_F4, XK_F4 },
    { kVK_F5, XK_F5 },
    { kVK_F6, XK_F6 },
    { kVK_F7, XK_F7 },
    { kVK_F8, XK_F8 },
    { kVK_F9, XK_F9 },
    { kVK_F10, XK_F10 },
    { kVK_F11, XK_F11 },
    { kVK_F12, XK_F12 },
    { kVK_F13, XK_F13 },
    { kVK_F14, XK_F14 },
    { kVK_F15, XK_F15 },
    { kVK_F16, XK_F16 },
    { kVK_F17, XK_F17 },
    { kVK_F18, XK_F18 },
    { kVK_F19, XK_F19 },
    { kVK_F20, XK_F20 },
    { kVK_VolumeUp, XF86XK_AudioRaiseVolume },
    { kVK_VolumeDown, XF86XK_AudioLowerVolume },
    { kVK_Mute, XF86XK_AudioMute },
    { kVK_Help, XK_Insert },
    { kVK_Home, XK_Home },
    { kVK_PageUp, XK_Prior },
    { kVK_ForwardDelete, XK_Delete },
    { kVK_End, XK_End },
    { kVK_PageDown, XK_Next },
    { kVK_LeftArrow, XK_Left },
    { kVK_RightArrow, XK_Right },
    { kVK_DownArrow, XK_Down },
    { kVK_UpArrow, XK_Up },
    { kVK_JIS_Yen, XK_yen },
    { kVK_JIS_Underscore, XK_underscore },
    { kVK_JIS_KeypadComma, XK_KP_Separator },
    { kVK_JIS_Eisu, XK_Eisu_toggle },
    { kVK_JIS_Kana, XK_Hiragana_Katakana },
};

} // namespace

// The search is linear over a table of little more than a hundred rows, so it needs no index and
// no set-up.
std::optional<quint32> X11KeySymbols::keysymForKeyCode(qint64 keyCode)
{
    for (const KeyPair& pair : kPairs) {
        if (pair.keyCode == keyCode)
            return pair.keysym;
    }
    return std::nullopt;
}

// The modifier rows apply here as well: XK_Control_L comes back as kVK_Command and XK_Super_L as
// kVK_Control.
std::optional<qint64> X11KeySymbols::keyCodeForKeysym(quint32 keysym)
{
    // The table holds lower-case letters only, so capitals are moved down by the fixed distance
    // between the two ranges: XK_Q is 0x51, plus 0x20 gives 0x71, XK_q. Without this a letter
    // reported with Shift or Caps Lock would find no row.
    if (keysym >= XK_A && keysym <= XK_Z)
        keysym += XK_a - XK_A;
    for (const KeyPair& pair : kPairs) {
        if (pair.keysym == keysym)
            return pair.keyCode;
    }
    return std::nullopt;
}
