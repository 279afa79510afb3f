#pragma once

#include <QObject>

#include <chrono>
#include <functional>

// Delayed work on the main thread. The work is dropped when the context dies first.
class MainQueue
{
public:
    static void async(QObject* context, std::function<void()> work);
    static void asyncAfter(std::chrono::milliseconds delay, QObject* context,
                           std::function<void()> work);
};
