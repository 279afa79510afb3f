/*
 * Listens for the Quit event sent to the application object and for aboutToQuit, and leads both to
 * one callback.
 */
#include "editors/QuitWatch.h"

#include "foundation/Log.h"

#include <QCoreApplication>
#include <QEvent>

QuitWatch::QuitWatch(QObject* owner, std::function<void()> quitting)
    : QObject(owner)
    , m_quitting(std::move(quitting))
{
    QCoreApplication::instance()->installEventFilter(this);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &QuitWatch::quit);
}

bool QuitWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
        quit();
    // The event is only observed; answering true would stop the quit.
    return false;
}

void QuitWatch::quit()
{
    if (!m_quitting)
        return;
    ORVEX_LOG() << "quitting with an editor open: what it holds is saved";
    // Emptied before the call, so a later aboutToQuit finds nothing to run.
    std::exchange(m_quitting, nullptr)();
}
