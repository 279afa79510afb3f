#pragma once

#include <QtGlobal>

// The program's own key representation: the virtual key codes of the Apple keyboard layout
// (position-based, independent of the active layout) and the device-independent modifier
// flags. The stored shortcut uses them; Qt keys and X keysyms are mapped to them at the
// platform boundary.

// Letters, digits and punctuation, by their position on an ANSI keyboard.
inline constexpr qint64 kVK_ANSI_A = 0x00;
inline constexpr qint64 kVK_ANSI_S = 0x01;
inline constexpr qint64 kVK_ANSI_D = 0x02;
inline constexpr qint64 kVK_ANSI_F = 0x03;
inline constexpr qint64 kVK_ANSI_H = 0x04;
inline constexpr qint64 kVK_ANSI_G = 0x05;
inline constexpr qint64 kVK_ANSI_Z = 0x06;
inline constexpr qint64 kVK_ANSI_X = 0x07;
inline constexpr qint64 kVK_ANSI_C = 0x08;
inline constexpr qint64 kVK_ANSI_V = 0x09;
// The additional key of ISO keyboards, which ANSI ones lack. Its code sits between those of V and
// B.
inline constexpr qint64 kVK_ISO_Section = 0x0A;
inline constexpr qint64 kVK_ANSI_B = 0x0B;
inline constexpr qint64 kVK_ANSI_Q = 0x0C;
inline constexpr qint64 kVK_ANSI_W = 0x0D;
inline constexpr qint64 kVK_ANSI_E = 0x0E;
inline constexpr qint64 kVK_ANSI_R = 0x0F;
inline constexpr qint64 kVK_ANSI_Y = 0x10;
inline constexpr qint64 kVK_ANSI_T = 0x11;
inline constexpr qint64 kVK_ANSI_1 = 0x12;
inline constexpr qint64 kVK_ANSI_2 = 0x13;
inline constexpr qint64 kVK_ANSI_3 = 0x14;
inline constexpr qint64 kVK_ANSI_4 = 0x15;
// Digit codes do not follow the digits: 6 comes before 5, and 9 before 7. Counting up from 1 would
// give 0x12 + 4 = 0x16 for 5, which is 6, so each digit needs its own constant.
inline constexpr qint64 kVK_ANSI_6 = 0x16;
inline constexpr qint64 kVK_ANSI_5 = 0x17;
inline constexpr qint64 kVK_ANSI_Equal = 0x18;
inline constexpr qint64 kVK_ANSI_9 = 0x19;
inline constexpr qint64 kVK_ANSI_7 = 0x1A;
inline constexpr qint64 kVK_ANSI_Minus = 0x1B;
inline constexpr qint64 kVK_ANSI_8 = 0x1C;
inline constexpr qint64 kVK_ANSI_0 = 0x1D;
inline constexpr qint64 kVK_ANSI_RightBracket = 0x1E;
inline constexpr qint64 kVK_ANSI_O = 0x1F;
inline constexpr qint64 kVK_ANSI_U = 0x20;
inline constexpr qint64 kVK_ANSI_LeftBracket = 0x21;
inline constexpr qint64 kVK_ANSI_I = 0x22;
inline constexpr qint64 kVK_ANSI_P = 0x23;
// The code skipped after P, 0x24, belongs to Return further down. The groups here sort keys by
// kind, so their code ranges interleave and a range test cannot tell the kinds apart.
inline constexpr qint64 kVK_ANSI_L = 0x25;
inline constexpr qint64 kVK_ANSI_J = 0x26;
inline constexpr qint64 kVK_ANSI_Quote = 0x27;
inline constexpr qint64 kVK_ANSI_K = 0x28;
inline constexpr qint64 kVK_ANSI_Semicolon = 0x29;
inline constexpr qint64 kVK_ANSI_Backslash = 0x2A;
inline constexpr qint64 kVK_ANSI_Comma = 0x2B;
inline constexpr qint64 kVK_ANSI_Slash = 0x2C;
inline constexpr qint64 kVK_ANSI_N = 0x2D;
inline constexpr qint64 kVK_ANSI_M = 0x2E;
inline constexpr qint64 kVK_ANSI_Period = 0x2F;
inline constexpr qint64 kVK_ANSI_Grave = 0x32;

// Keypad.
inline constexpr qint64 kVK_ANSI_KeypadDecimal = 0x41;
inline constexpr qint64 kVK_ANSI_KeypadMultiply = 0x43;
inline constexpr qint64 kVK_ANSI_KeypadPlus = 0x45;
// Found where PC keypads have Num Lock.
inline constexpr qint64 kVK_ANSI_KeypadClear = 0x47;
inline constexpr qint64 kVK_ANSI_KeypadDivide = 0x4B;
// Distinct from kVK_Return, so the two Enter keys can be told apart.
inline constexpr qint64 kVK_ANSI_KeypadEnter = 0x4C;
inline constexpr qint64 kVK_ANSI_KeypadMinus = 0x4E;
inline constexpr qint64 kVK_ANSI_KeypadEquals = 0x51;
inline constexpr qint64 kVK_ANSI_Keypad0 = 0x52;
inline constexpr qint64 kVK_ANSI_Keypad1 = 0x53;
inline constexpr qint64 kVK_ANSI_Keypad2 = 0x54;
inline constexpr qint64 kVK_ANSI_Keypad3 = 0x55;
inline constexpr qint64 kVK_ANSI_Keypad4 = 0x56;
inline constexpr qint64 kVK_ANSI_Keypad5 = 0x57;
inline constexpr qint64 kVK_ANSI_Keypad6 = 0x58;
inline constexpr qint64 kVK_ANSI_Keypad7 = 0x59;
// Breaks the run of keypad digits: 0x52 + 8 would be 0x5A, which is F20.
inline constexpr qint64 kVK_ANSI_Keypad8 = 0x5B;
inline constexpr qint64 kVK_ANSI_Keypad9 = 0x5C;

// Keys independent of the layout.
inline constexpr qint64 kVK_Return = 0x24;
inline constexpr qint64 kVK_Tab = 0x30;
inline constexpr qint64 kVK_Space = 0x31;
inline constexpr qint64 kVK_Delete = 0x33; // Backspace
inline constexpr qint64 kVK_Escape = 0x35;
inline constexpr qint64 kVK_RightCtrl = 0x36;
inline constexpr qint64 kVK_Ctrl = 0x37;
inline constexpr qint64 kVK_Shift = 0x38;
inline constexpr qint64 kVK_CapsLock = 0x39;
inline constexpr qint64 kVK_Alt = 0x3A;
inline constexpr qint64 kVK_Super = 0x3B;
inline constexpr qint64 kVK_RightShift = 0x3C;
inline constexpr qint64 kVK_RightAlt = 0x3D;
inline constexpr qint64 kVK_RightSuper = 0x3E;
inline constexpr qint64 kVK_Function = 0x3F;
// Function keys are scattered over the range, with F17 at 0x40 and F1 at 0x7A. Neither comparing
// nor adding to these codes gives a neighbouring function key.
inline constexpr qint64 kVK_F17 = 0x40;
inline constexpr qint64 kVK_VolumeUp = 0x48;
inline constexpr qint64 kVK_VolumeDown = 0x49;
inline constexpr qint64 kVK_Mute = 0x4A;
inline constexpr qint64 kVK_F18 = 0x4F;
inline constexpr qint64 kVK_F19 = 0x50;
inline constexpr qint64 kVK_F20 = 0x5A;
inline constexpr qint64 kVK_F5 = 0x60;
inline constexpr qint64 kVK_F6 = 0x61;
inline constexpr qint64 kVK_F7 = 0x62;
inline constexpr qint64 kVK_F3 = 0x63;
inline constexpr qint64 kVK_F8 = 0x64;
inline constexpr qint64 kVK_F9 = 0x65;
inline constexpr qint64 kVK_F11 = 0x67;
inline constexpr qint64 kVK_F13 = 0x69;
inline constexpr qint64 kVK_F16 = 0x6A;
inline constexpr qint64 kVK_F14 = 0x6B;
inline constexpr qint64 kVK_F10 = 0x6D;
inline constexpr qint64 kVK_F12 = 0x6F;
inline constexpr qint64 kVK_F15 = 0x71;
inline constexpr qint64 kVK_Help = 0x72; // Insert on PC keyboards
inline constexpr qint64 kVK_Home = 0x73;
inline constexpr qint64 kVK_PageUp = 0x74;
// The key labelled Delete on PC keyboards, which erases forwards; kVK_Delete above erases
// backwards.
inline constexpr qint64 kVK_ForwardDelete = 0x75;
inline constexpr qint64 kVK_F4 = 0x76;
inline constexpr qint64 kVK_End = 0x77;
inline constexpr qint64 kVK_F2 = 0x78;
inline constexpr qint64 kVK_PageDown = 0x79;
inline constexpr qint64 kVK_F1 = 0x7A;
// The arrows are consecutive, in the order left, right, down, up.
inline constexpr qint64 kVK_LeftArrow = 0x7B;
inline constexpr qint64 kVK_RightArrow = 0x7C;
inline constexpr qint64 kVK_DownArrow = 0x7D;
inline constexpr qint64 kVK_UpArrow = 0x7E;

// Japanese keyboards.
inline constexpr qint64 kVK_JIS_Yen = 0x5D;
inline constexpr qint64 kVK_JIS_Underscore = 0x5E;
inline constexpr qint64 kVK_JIS_KeypadComma = 0x5F;
// Eisu and Kana are the keys that switch Japanese input between Latin letters and kana.
inline constexpr qint64 kVK_JIS_Eisu = 0x66;
inline constexpr qint64 kVK_JIS_Kana = 0x68;

// Modifier flags of a key event, named after the keys that set them here. The bit values
// are the ones stored in shortcut records and never change.
namespace ModifierFlag {
inline constexpr quint64 CapsLock = 0x10000;
inline constexpr quint64 Shift = 0x20000;
inline constexpr quint64 Super = 0x40000; // Qt's Meta
inline constexpr quint64 Alt = 0x80000;
inline constexpr quint64 Ctrl = 0x100000;
// Outside ShortcutMask, like Help and Function below, so a stored shortcut does not keep it.
inline constexpr quint64 NumericPad = 0x200000;
inline constexpr quint64 Help = 0x400000;
inline constexpr quint64 Function = 0x800000;
// The flags that do not depend on which physical key produced them.
inline constexpr quint64 DeviceIndependentMask = 0xffff0000;
// The flags a stored shortcut keeps: Shift, Super, Alt and Ctrl.
inline constexpr quint64 ShortcutMask = 0x1E0000;
} // namespace ModifierFlag
