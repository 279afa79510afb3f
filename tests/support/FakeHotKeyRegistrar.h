#pragma once

#include "KeyComboPrinter.h"
#include "platform/HotKeyRegistrar.h"

#include <QList>

// Records the grabs; combinations in m_takenElsewhere are held by "another program".
class FakeHotKeyRegistrar : public HotKeyRegistrar
{
    Q_OBJECT
public:
    using HotKeyRegistrar::HotKeyRegistrar;

    // A press of the combination, delivered only while it is grabbed.
    void press(const KeyCombo& combo)
    {
        if (m_grabbed.contains(combo))
            comboPressed(combo);
    }
    void loseGrabs() { m_grabbed.clear(); }
    void restoreGrabs() { regrabAll(); }

    QList<KeyCombo> m_grabbed;
    QList<KeyCombo> m_takenElsewhere;
    int m_grabCalls = 0;
    int m_probeCalls = 0;

protected:
    bool grab(const KeyCombo& combo) override
    {
        ++m_grabCalls;
        if (m_takenElsewhere.contains(combo))
            return false;
        m_grabbed.append(combo);
        return true;
    }
    void ungrab(const KeyCombo& combo) override { m_grabbed.removeAll(combo); }
    bool probe(const KeyCombo& combo) override
    {
        ++m_probeCalls;
        return m_takenElsewhere.contains(combo);
    }
};
