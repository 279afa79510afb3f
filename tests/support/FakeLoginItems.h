#pragma once

#include "platform/LoginItems.h"

// Records what was asked; refuses when told to.
class FakeLoginItems : public LoginItems
{
public:
    bool setLaunchAtLogin(bool enabled) override
    {
        m_calls.append(enabled);
        if (m_refuse)
            return false;
        m_enabled = enabled;
        return true;
    }
    bool launchesAtLogin() const override { return m_enabled; }
    QString buildTreeProgram() const override { return m_enabled ? m_buildTreeProgram : QString(); }

    QString m_buildTreeProgram;

    bool m_refuse = false;
    bool m_enabled = false;
    QList<bool> m_calls;
};
