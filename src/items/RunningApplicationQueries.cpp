#include "items/RunningApplicationQueries.h"

#include "foundation/Log.h"
#include "items/CompanionRequests.h"
#include "items/MenuItem.h"
#include "platform/UserNotices.h"
#include "platform/Workspace.h"

#include <QObject>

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
    // A quit the user asked for is never dropped without a word.
    const auto notQuit = [&item](const QString& reason) {
        ORVEX_WARN() << "not quitting" << item.name() + u':' << reason;
        UserNotices::instance()->tell(
            QObject::tr("\u201c%1\u201d was not quit").arg(item.name()), reason);
    };
    if (!application) {
        notQuit(QObject::tr("It is no longer running."));
        return;
    }
    // Windows the compositor lists itself are closed through it, gracefully; the rest of
    // quitting is the toolkit's.
    if (Workspace::instance()->closeNativeWindows(*application))
        return;
    if (!CompanionRequests::terminate(application->processIdentifier()))
        notQuit(QObject::tr("Orvex Toolkit, which quits applications, cannot be reached."));
}
