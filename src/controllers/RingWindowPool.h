#pragma once

#include <memory>

class RingWindow;

// Keeps one hidden ring window between appearances of the ring. A fresh top-level window
// costs milliseconds to build and to map for the first time; a hidden one costs little
// memory. Controllers still live for one appearance: each takes the window on construction
// and gives it back, emptied of its own children, when it goes. The pool is one of the
// program's parts, made after the platform services and gone before them.
class RingWindowPool
{
public:
    RingWindowPool();
    ~RingWindowPool();
    RingWindowPool(const RingWindowPool&) = delete;
    RingWindowPool& operator=(const RingWindowPool&) = delete;

    // A hidden window with no children but its disc: the kept one, or a new one.
    std::unique_ptr<RingWindow> take();
    // Hides the window and keeps it for the next take(); a window beyond the one kept is
    // deleted.
    void giveBack(std::unique_ptr<RingWindow> window);

private:
    std::unique_ptr<RingWindow> m_kept;
};
