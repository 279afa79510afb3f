#include "controllers/RingWindowPool.h"

#include "platform/CompositorWatch.h"
#include "ring/RingWindow.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

struct Kept
{
    QPointer<RingWindow> window;
    // The watch the window follows; a window built under another one would miss its changes.
    QPointer<CompositorWatch> watch;
    bool cleanupConnected = false;
};

Kept& kept()
{
    // Never destroyed with the program's statics: a widget must go before the application.
    static Kept* instance = new Kept;
    return *instance;
}

void dropKept()
{
    delete kept().window.data();
    kept().window.clear();
    kept().watch.clear();
}

} // namespace

std::unique_ptr<RingWindow> RingWindowPool::take()
{
    Kept& k = kept();
    CompositorWatch* watch = CompositorWatch::instance();
    if (k.window && k.watch == watch) {
        std::unique_ptr<RingWindow> window(k.window.data());
        k.window.clear();
        k.watch.clear();
        return window;
    }
    dropKept();
    return std::make_unique<RingWindow>();
}

void RingWindowPool::giveBack(std::unique_ptr<RingWindow> window)
{
    if (!window)
        return;
    window->orderOut();
    Kept& k = kept();
    if (k.window)
        return;
    k.watch = CompositorWatch::instance();
    k.window = window.release();
    if (!k.cleanupConnected && QCoreApplication::instance()) {
        k.cleanupConnected = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, dropKept);
    }
}
