/*
 * Runs work later from the event loop through single-shot timers, each tied to an object whose
 * destruction cancels it.
 */
#include "foundation/MainQueue.h"

#include <QCoreApplication>
#include <QTimer>

void MainQueue::async(QObject* context, std::function<void()> work)
{
    asyncAfter(std::chrono::milliseconds(0), context, std::move(work));
}

void MainQueue::asyncAfter(std::chrono::milliseconds delay, QObject* context,
                           std::function<void()> work)
{
    // Without a context, the work is tied to the application object instead.
    QObject* target = context ? context : QCoreApplication::instance();
    QTimer::singleShot(delay, target, std::move(work));
}
