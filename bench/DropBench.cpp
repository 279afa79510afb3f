// The drop of 500 files from a file manager between two cells of the shown main ring, on the
// Linux platform and a real display, with the list as the wrapper prepared it. Prints the
// median and worst time from the drop to the ring holding the new cells, and to the event
// loop being idle again (painted), with the list writes and ring reloads of one drop.
#include "controllers/RingWindowController.h"
#include "controllers/RingWindowPool.h"
#include "items/MenuItemArray.h"
#include "platform/NoOverlaySurfaces.h"
#include "platform/linux/AutostartLoginItems.h"
#include "platform/linux/FileBookmarks.h"
#include "platform/linux/GioLaunchServices.h"
#include "platform/linux/GioLauncherTrust.h"
#include "platform/linux/GioUrlSchemes.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/PlistPreferences.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/X11ClientList.h"
#include "platform/linux/X11CompositorWatch.h"
#include "platform/linux/X11KeyboardFocus.h"
#include "platform/linux/X11MouseButtonState.h"
#include "platform/linux/X11WindowMapping.h"
#include "platform/linux/X11WindowShape.h"
#include "platform/linux/XcbConnection.h"
#include "ring/RingDraggingInfo.h"
#include "ring/RingGeometry.h"
#include "ring/RingView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <numbers>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFiles = 500;
constexpr int kRounds = 10;
constexpr double kTargetMs = 50;

// Counts the cells the ring makes, so that reloads can be told: each asks for its item once.
class CountingController : public RingWindowController
{
public:
    using RingWindowController::RingWindowController;

    MenuItemPtr itemAt(qint64 position) const override
    {
        ++cellsMade;
        return RingWindowController::itemAt(position);
    }
    mutable qint64 cellsMade = 0;
};

// Renames onto the list file: one for each atomic write.
class WriteCounter
{
public:
    explicit WriteCounter(const QString& folder)
        : m_fd(inotify_init1(IN_NONBLOCK))
    {
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_MOVED_TO);
    }
    ~WriteCounter() { close(m_fd); }
    int take()
    {
        int writes = 0;
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<inotify_event*>(p);
                if (event->len && QByteArray(event->name) == "menuItems.plist")
                    ++writes;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return writes;
    }

private:
    int m_fd;
};

// The Linux services the main ring uses, without the input listening and the shortcut.
struct RingServices
{
    RingServices()
    {
        Preferences::setInstance(&preferences);
        Screens::setInstance(&screens);
        LoginItems::setInstance(&loginItems);
        UrlSchemes::setInstance(&urlSchemes);
        MouseButtonState::setInstance(&mouseButtons);
        KeyboardFocus::setInstance(&keyboardFocus);
        Bookmarks::setInstance(&bookmarks);
        LaunchServices::setInstance(&launchServices);
        LauncherTrust::setInstance(&launcherTrust);
        Workspace::setInstance(&workspace);
        CompositorWatch::setInstance(&compositorWatch);
        WindowShape::setInstance(&windowShape);
        WindowMapping::setInstance(&windowMapping);
        OverlaySurfaces::setInstance(&overlaySurfaces);
    }
    PlistPreferences preferences;
    QtScreens screens;
    AutostartLoginItems loginItems;
    GioUrlSchemes urlSchemes;
    X11MouseButtonState mouseButtons;
    X11KeyboardFocus keyboardFocus;
    FileBookmarks bookmarks;
    GioLaunchServices launchServices;
    GioLauncherTrust launcherTrust;
    XcbConnection connection;
    X11ClientList clients { &connection };
    LinuxWorkspace workspace { &clients };
    X11CompositorWatch compositorWatch;
    X11WindowShape windowShape;
    X11WindowMapping windowMapping;
    NoOverlaySurfaces overlaySurfaces { QStringLiteral("an X11 benchmark") };
};

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

QString figures(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return QStringLiteral("median %1 ms, worst %2 ms")
        .arg(times[times.size() / 2], 0, 'f', 2)
        .arg(times.back(), 0, 'f', 2);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The program's own files: its list and its preferences.
    QApplication::setApplicationName(QStringLiteral("orvex"));
    QApplication::setOrganizationName(QString());
    RingServices services;
    QTemporaryDir folder;
    QByteArray uriList;
    for (int i = 0; i < kFiles; ++i) {
        QFile file(folder.filePath(QStringLiteral("document-%1.txt").arg(i, 3, 10, QChar('0'))));
        file.open(QIODevice::WriteOnly);
        file.write("text\n");
        uriList += QUrl::fromLocalFile(file.fileName()).toEncoded() + "\r\n";
    }

    RingWindowPool windows;
    CountingController controller(windows);
    controller.showWindowAtScreenPosition(QPointF(640, 400));
    settle(600);
    const qint64 kept = qint64(controller.menuItems().count());
    WriteCounter writes(QFileInfo(controller.menuItems().filePath()).absolutePath());
    RingView* view = controller.ringView();

    std::vector<double> handled, painted;
    int writesPerDrop = 0;
    double reloadsPerDrop = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Between the second and the third cell: the back half of the second.
        const double arc = 2 * std::numbers::pi / double(view->numberOfItemsInSection(0));
        const QPointF at = RingGeometry::pointAtAngle(1.8 * arc, view->radius(), view->size());
        QMimeData mime;
        mime.setData(QStringLiteral("text/uri-list"), uriList);
        writes.take();
        controller.cellsMade = 0;

        QElapsedTimer timer;
        timer.start();
        const RingDraggingInfo info = RingDraggingInfo::fromMimeData(&mime, at);
        if (!view->performDragOperation(info))
            qFatal("the drop was refused");
        view->concludeDragOperation(info);
        handled.push_back(timer.nsecsElapsed() / 1e6);
        QApplication::processEvents();
        painted.push_back(timer.nsecsElapsed() / 1e6);

        writesPerDrop = std::max(writesPerDrop, writes.take());
        reloadsPerDrop = std::max(
            reloadsPerDrop, double(controller.cellsMade) / double(controller.menuItems().count()));
        if (qint64(controller.menuItems().count()) != kept + kFiles)
            qFatal("the drop did not insert every file");

        // Back to the list as it was, for the next round.
        for (int i = 0; i < kFiles; ++i)
            controller.menuItems().removeObjectAtIndex(2);
        controller.persistItems();
        controller.refreshItems(false);
        settle(50);
    }

    QTextStream out(stdout);
    out << "500-file drop onto a ring of " << kept << " items, " << kRounds << " drops" << Qt::endl;
    out << "  to the cells: " << figures(handled) << " (target < " << kTargetMs << " ms) "
        << Qt::endl;
    out << "  to painted:   " << figures(painted) << Qt::endl;
    out << "  list writes per drop: " << writesPerDrop
        << ", ring reloads per drop: " << reloadsPerDrop << Qt::endl;
    std::sort(handled.begin(), handled.end());
    out << (handled[handled.size() / 2] < kTargetMs ? "OK" : "TOO SLOW") << Qt::endl;
    return 0;
}
