#pragma once

#include "platform/DesktopShortcuts.h"

class FakeDesktopShortcuts : public DesktopShortcuts
{
public:
    State state() const override { return m_state; }
    QString triggerDescription() const override { return m_trigger; }

    void setState(State state, const QString& trigger = {})
    {
        m_state = state;
        m_trigger = trigger;
        Q_EMIT stateChanged();
    }

    State m_state = State::NotOffered;
    QString m_trigger;
};
