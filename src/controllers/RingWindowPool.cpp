#include "controllers/RingWindowPool.h"

#include "ring/RingWindow.h"

RingWindowPool::RingWindowPool() = default;

RingWindowPool::~RingWindowPool() = default;

std::unique_ptr<RingWindow> RingWindowPool::take()
{
    if (m_kept.empty())
        return std::make_unique<RingWindow>();
    std::unique_ptr<RingWindow> window = std::move(m_kept.back());
    m_kept.pop_back();
    return window;
}

void RingWindowPool::prepare()
{
    if (!m_kept.empty())
        return;
    auto window = std::make_unique<RingWindow>();
    window->winId();
    m_kept.push_back(std::move(window));
}

void RingWindowPool::giveBack(std::unique_ptr<RingWindow> window)
{
    if (!window)
        return;
    window->takeOffScreen();
    if (m_kept.size() < kKept)
        m_kept.push_back(std::move(window));
}

RingWindowPool::Lease RingWindowPool::lease()
{
    return Lease(take().release(), GiveBack { this });
}

void RingWindowPool::GiveBack::operator()(RingWindow* window) const
{
    pool->giveBack(std::unique_ptr<RingWindow>(window));
}
