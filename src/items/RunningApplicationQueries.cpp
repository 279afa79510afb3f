#include "items/RunningApplicationQueries.h"

#include "items/CompanionRequests.h"
#include "items/MenuItem.h"
#include "platform/Workspace.h"

std::optional<RunningApplication> RunningApplicationQueries::firstRepresentedBy(
    const MenuItem& item)
{
    const QList<RunningApplication> running = Workspace::instance()->runningApplications();
    for (const RunningApplication& application : running) {
        if (item.representsRunningApplication(application))
            return application;
    }
    return std::nullopt;
}

void RunningApplicationQueries::quitFirstRepresentedBy(const MenuItem& item)
{
    const auto application = firstRepresentedBy(item);
    if (!application)
        return;
    // Windows the compositor lists itself are closed through it, gracefully; the rest of
    // quitting is the toolkit's.
    if (Workspace::instance()->closeNativeWindows(*application))
        return;
    CompanionRequests::terminate(application->processIdentifier());
}
