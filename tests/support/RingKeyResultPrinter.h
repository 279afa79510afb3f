/*
 * Turns a key decision into heap text for Qt Test, which releases it with delete[]; the result's
 * printer builds on the action's.
 */
#pragma once

#include "controllers/RingKeyHandler.h"

#include <QString>
#include <QTest>

// What QCOMPARE prints for the ring's key decisions, found by argument-dependent lookup.
inline char* toString(RingKeyHandler::Action action)
{
    switch (action) {
    case RingKeyHandler::Action::PassOn:
        return qstrdup("PassOn");
    case RingKeyHandler::Action::Consume:
        return qstrdup("Consume");
    case RingKeyHandler::Action::Hide:
        return qstrdup("Hide");
    case RingKeyHandler::Action::Highlight:
        return qstrdup("Highlight");
    case RingKeyHandler::Action::Open:
        return qstrdup("Open");
    }
    // Reached only by a value outside the cases above.
    return qstrdup("unknown action");
}

inline char* toString(const RingKeyHandler::Result& result)
{
    char* action = toString(result.action);
    char* text = QTest::toString(
        QStringLiteral("%1 at %2").arg(QLatin1String(action)).arg(result.position));
    // The formatted text is a separate copy, so the action's buffer can go now; the returned text
    // is the caller's to free.
    delete[] action;
    return text;
}
