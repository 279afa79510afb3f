#pragma once

#include "platform/Accessibility.h"

// Trusted unless the test says otherwise; counts the questions.
class FakeAccessibility : public Accessibility
{
public:
    bool isTrusted(QString* reason = nullptr) const override
    {
        ++m_asked;
        if (!m_trusted && reason)
            *reason = m_reason;
        return m_trusted;
    }

    bool m_trusted = true;
    QString m_reason = QStringLiteral("no touchpad found");
    mutable int m_asked = 0;
};
