/*
 * Formats a shortcut, or an empty optional, as a heap string, because Qt Test frees the result
 * with delete[]; a bare literal could not be returned.
 */
#pragma once

#include "foundation/KeyCombo.h"

#include <QString>
#include <QTest>

#include <optional>

// What QCOMPARE prints for shortcuts, found by argument-dependent lookup.
inline char* toString(const KeyCombo& combo)
{
    return QTest::toString(QStringLiteral("KeyCombo(key code %1, modifiers 0x%2)")
                               .arg(combo.keyCode)
                               .arg(combo.modifierFlags, 0, 16));
}

inline char* toString(const std::optional<KeyCombo>& combo)
{
    return combo ? toString(*combo) : qstrdup("no shortcut");
}
