// The running-application listing on a real display: median and worst of many fresh reads
// of the window manager's list (after a first call that fills the desktop-entry caches), and
// of the answers kept between changes of the list.
#include "platform/linux/GioLauncherTrust.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/X11ClientList.h"
#include "platform/linux/XcbConnection.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    GioLauncherTrust trust;
    LauncherTrust::setInstance(&trust);
    XcbConnection connection;
    X11ClientList clients(&connection);
    LinuxWorkspace workspace(&clients);
    QElapsedTimer timer;
    timer.start();
    const qsizetype count = workspace.runningApplications().size();
    const double first = timer.nsecsElapsed() / 1e6;
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        timer.restart();
        workspace.readRunningApplications();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    timer.restart();
    for (int i = 0; i < 200; ++i)
        workspace.runningApplications();
    const double kept = timer.nsecsElapsed() / 1e6 / 200;
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    QTextStream(stdout) << "running applications: " << count << " listed; first call "
                        << QString::number(first, 'f', 3) << " ms; median "
                        << QString::number(median, 'f', 3) << " ms, worst "
                        << QString::number(times.back(), 'f', 3) << " ms (target < 5 ms) "
                        << (median < 5 ? "OK" : "TOO SLOW") << "; kept between changes "
                        << QString::number(kept, 'f', 4) << " ms" << Qt::endl;
    return 0;
}
