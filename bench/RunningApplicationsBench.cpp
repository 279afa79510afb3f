// The running-application listing on a real display: median and worst of many calls to
// Workspace::runningApplications(), after a first call that fills the desktop-entry caches.
#include "platform/linux/LinuxWorkspace.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    LinuxWorkspace workspace;
    QElapsedTimer timer;
    timer.start();
    const qsizetype count = workspace.runningApplications().size();
    const double first = timer.nsecsElapsed() / 1e6;
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        timer.restart();
        workspace.runningApplications();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    QTextStream(stdout) << "running applications: " << count << " listed; first call "
                        << QString::number(first, 'f', 3) << " ms; median "
                        << QString::number(median, 'f', 3) << " ms, worst "
                        << QString::number(times.back(), 'f', 3) << " ms (target < 5 ms) "
                        << (median < 5 ? "OK" : "TOO SLOW") << Qt::endl;
    return 0;
}
