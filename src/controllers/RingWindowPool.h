#pragma once

#include <memory>

class RingWindow;

// Keeps one hidden ring window between appearances of the ring. A fresh top-level window
// costs milliseconds to build and to map for the first time; a hidden one costs little
// memory. Controllers still live for one appearance: each takes the window on construction
// and gives it back, emptied of its own children, when it goes.
class RingWindowPool
{
public:
    // A hidden window with no children but its disc: the kept one, or a new one when none is
    // kept or the kept one follows a compositor watch that is gone.
    static std::unique_ptr<RingWindow> take();
    // Hides the window and keeps it for the next take(); a window beyond the one kept is
    // deleted.
    static void giveBack(std::unique_ptr<RingWindow> window);
};
