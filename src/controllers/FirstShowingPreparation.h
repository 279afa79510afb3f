#pragma once

#include <QObject>

#include <chrono>
#include <functional>

class RingWindowPool;

// Does once, while the program is idle after its start, the work the ring's first showing
// would otherwise do on the key press: a kept ring window with its native window, the running
// applications matched to their desktop entries, the file manager's desktop entry, the icon
// theme's lookups for the running applications, then hands the heap those steps freed back
// to the system so that memory at rest stays where it was. Each step runs in its own turn of
// the event loop, so a press that comes meanwhile is handled first; once a ring has been
// shown the steps left are dropped, since that showing did their work.
class FirstShowingPreparation : public QObject
{
    Q_OBJECT
public:
    // ringShown answers whether a ring is (or was) shown, asked before each step.
    FirstShowingPreparation(
        RingWindowPool& windows, std::function<bool()> ringShown, QObject* parent = nullptr);

    // Begins after delay; a second call does nothing.
    void start(std::chrono::milliseconds delay);
    bool finished() const { return m_next >= stepCount(); }
    int stepsRun() const { return m_stepsRun; }

    static constexpr std::chrono::milliseconds kDelayAfterLaunch { 300 };

Q_SIGNALS:
    void done();

private:
    static int stepCount();
    void runNextStep();
    void runStep(int step);

    RingWindowPool& m_windows;
    std::function<bool()> m_ringShown;
    bool m_started = false;
    int m_next = 0;
    int m_stepsRun = 0;
};
