#pragma once

#include <QtGlobal>

#include <optional>

// The program's virtual key codes and X keysyms, both ways. A code maps to the keysym its key
// produces without modifiers on a US layout; letters map back from either case.
class X11KeySymbols
{
public:
    static std::optional<quint32> keysymForKeyCode(qint64 keyCode);
    static std::optional<qint64> keyCodeForKeysym(quint32 keysym);
};
