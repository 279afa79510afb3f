#include "controllers/RingWindowPool.h"

#include "ring/RingWindow.h"

RingWindowPool::RingWindowPool() = default;

RingWindowPool::~RingWindowPool() = default;

std::unique_ptr<RingWindow> RingWindowPool::take()
{
    if (m_kept)
        return std::move(m_kept);
    return std::make_unique<RingWindow>();
}

void RingWindowPool::giveBack(std::unique_ptr<RingWindow> window)
{
    if (!window)
        return;
    window->orderOut();
    if (!m_kept)
        m_kept = std::move(window);
}
