#include "controllers/FirstShowingPreparation.h"

#include "controllers/RingWindowPool.h"
#include "foundation/Log.h"
#include "foundation/StoredNames.h"
#include "platform/RunningApplication.h"
#include "platform/Workspace.h"

#include <QIcon>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

enum Step { WindowStep, RunningApplicationsStep, FileManagerStep, IconsStep, TrimStep, Steps };

void giveFreedHeapBack()
{
#if defined(__GLIBC__)
    // Reading every desktop entry leaves freed blocks behind that would stay resident.
    malloc_trim(0);
#endif
}

} // namespace

FirstShowingPreparation::FirstShowingPreparation(
    RingWindowPool& windows, std::function<bool()> ringShown, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
    , m_ringShown(std::move(ringShown))
{ }

int FirstShowingPreparation::stepCount()
{
    return Steps;
}

void FirstShowingPreparation::start(std::chrono::milliseconds delay)
{
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(delay, this, &FirstShowingPreparation::runNextStep);
}

void FirstShowingPreparation::runNextStep()
{
    if (finished())
        return;
    if (m_ringShown && m_ringShown()) {
        m_next = Steps;
        Q_EMIT done();
        return;
    }
    runStep(m_next++);
    if (finished()) {
        ORVEX_EVENT() << "the ring's first showing is prepared";
        Q_EMIT done();
        return;
    }
    QTimer::singleShot(0, this, &FirstShowingPreparation::runNextStep);
}

void FirstShowingPreparation::runStep(int step)
{
    ++m_stepsRun;
    Workspace* workspace = Workspace::instance();
    switch (step) {
    case WindowStep:
        m_windows.prepare();
        break;
    case RunningApplicationsStep:
        // The frontmost application is read at every showing, and with it the running ones.
        workspace->frontmostApplication();
        break;
    case FileManagerStep:
        workspace->applicationPathForName(StoredNames::kFileManagerRole);
        break;
    case IconsStep:
        // Finds each icon's files in the theme without drawing it: drawn images would stay
        // in the cache, at rest.
        for (const RunningApplication& application : workspace->runningApplications())
            application.icon().availableSizes();
        break;
    case TrimStep:
        giveFreedHeapBack();
        break;
    default:
        break;
    }
}
