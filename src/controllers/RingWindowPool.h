#pragma once

#include <memory>
#include <vector>

class RingWindow;

// Keeps hidden ring windows between appearances of the ring: one for the main ring and one
// for a collection ring over it. A fresh top-level window
// costs milliseconds to build and to map for the first time; a hidden one costs little
// memory. Rings still live for one appearance: each leases a window on construction and the
// lease gives it back, emptied of the ring's own children, when the ring goes. The pool is one
// of the program's parts, made after the platform services and gone before them.
class RingWindowPool
{
    struct GiveBack
    {
        RingWindowPool* pool = nullptr;
        void operator()(RingWindow* window) const;
    };

public:
    // A window taken from the pool, given back when the lease ends.
    using Lease = std::unique_ptr<RingWindow, GiveBack>;

    RingWindowPool();
    ~RingWindowPool();
    RingWindowPool(const RingWindowPool&) = delete;
    RingWindowPool& operator=(const RingWindowPool&) = delete;

    static constexpr std::size_t kKept = 2;

    // A hidden window with no children but its disc: a kept one, or a new one.
    std::unique_ptr<RingWindow> take();
    // Keeps a window made ahead, with its native window, when none is kept: the first
    // showing then maps a window that exists.
    void prepare();
    // Hides the window and keeps it for a later take(); a window beyond the kept ones is
    // deleted.
    void giveBack(std::unique_ptr<RingWindow> window);
    // take() as a lease.
    Lease lease();

private:
    std::vector<std::unique_ptr<RingWindow>> m_kept;
};
