/*
 * Answers the touchpad question from public fields that a test can set before asking.
 */
#pragma once

#include "platform/Accessibility.h"

// Trusted unless the test says otherwise; counts the questions.
class FakeAccessibility : public Accessibility
{
public:
    TouchpadAccess touchpadAccess(QString* reason = nullptr) const override
    {
        ++m_asked;
        // While trusted, the caller's reason string is left as it was.
        if (!m_trusted && reason)
            *reason = m_reason;
        return m_trusted ? TouchpadAccess::Readable : m_problem;
    }

    bool m_trusted = true;
    TouchpadAccess m_problem = TouchpadAccess::NoTouchpad;
    QString m_reason = QStringLiteral("no touchpad found");
    mutable int m_asked = 0;
};
