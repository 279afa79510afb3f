#pragma once

#include "platform/RunningApplication.h"

#include <optional>

class MenuItem;

// Questions the application kinds ask of the workspace's running applications.
class RunningApplicationQueries
{
public:
    // The first running application, in the workspace's order, the item stands for.
    static std::optional<RunningApplication> firstRepresentedBy(const MenuItem& item);
    // Quits the first application the item stands for through the companion.
    static void quitFirstRepresentedBy(const MenuItem& item);
};
