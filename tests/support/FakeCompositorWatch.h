#pragma once

#include "platform/CompositorWatch.h"

// A compositing manager the test starts and stops at will.
class FakeCompositorWatch : public CompositorWatch
{
    Q_OBJECT

public:
    bool isCompositing() const override { return m_compositing; }
    void setCompositing(bool compositing)
    {
        if (m_compositing == compositing)
            return;
        m_compositing = compositing;
        Q_EMIT compositingChanged(compositing);
    }

private:
    bool m_compositing = false;
};
