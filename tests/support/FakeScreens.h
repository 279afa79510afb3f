#pragma once

#include "platform/Screens.h"

// Screens the test sets; one 1920×1080 screen at the origin unless told otherwise.
class FakeScreens : public Screens
{
public:
    QList<QRect> frames() const override { return m_frames; }
    QRect mainFrame() const override { return m_frames.isEmpty() ? QRect() : m_frames.first(); }

    QList<QRect> m_frames { QRect(0, 0, 1920, 1080) };
};
