#pragma once

#include <chrono>
#include <functional>

// Where a ring controller reads the time for its delays and damping: the steady clock, or one
// a test sets.
using RingClock = std::function<std::chrono::steady_clock::time_point()>;
