// The folder browser on the offscreen platform over a real folder of 5,000 files:
// - opening: the browser made, shown and painted with its first cells (target: median under
//   60 ms);
// - scrolling: one page down, painted, for every page of the grid (target: every frame under
//   16 ms);
// - a folder whose listing hangs: the browser shown and an event handled meanwhile.
#include "browser/DirectoryModel.h"
#include "browser/DirectorySource.h"
#include "browser/DirectoryViewController.h"
#include "items/ItemArtwork.h"
#include "platform/Workspace.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

// Icons and names as the desktop gives them, without a desktop: the item artwork.
class BenchWorkspace : public Workspace
{
public:
    QList<RunningApplication> runningApplications() const override { return {}; }
    std::optional<RunningApplication> frontmostApplication() const override { return {}; }
    bool activate(const RunningApplication&) override { return false; }
    bool activateMostRecentWindow(const RunningApplication&) override { return false; }
    bool launchApplication(const QString&, QString*) override { return false; }
    bool launchApplicationNamed(const QString&) override { return false; }
    QString applicationPathForName(const QString&) const override { return {}; }
    bool hasApplicationNamed(const QString&) const override { return false; }
    bool openUrl(const QUrl&, QString*) override { return false; }
    bool openFile(const QString&, const QString&, QString*) override { return false; }
    bool openFileWithApplicationNamed(const QString&, const QString&) override { return false; }
    bool selectFile(const QString&, const QString&) override { return false; }
    QIcon iconForFile(const QString&) const override
    {
        // Built on the first call and shared by the later ones, so at most one opening pays for
        // drawing the artwork. It also has to wait for a call because a QPixmap needs the
        // application object to exist.
        static const QIcon icon(QPixmap::fromImage(ItemArtwork::image(QStringLiteral("Default"))));
        return icon;
    }
    QString displayName(const QString& path) const override { return QFileInfo(path).fileName(); }
};

// A listing that hands over no entry and does not return until main sets the flag.
class HungSource : public DirectorySource
{
public:
    QString read(const QString&, const std::function<bool(const DirectoryEntry&)>&) const override
    {
        while (!released.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return {};
    }
    // Atomic because main sets it while read may be looping on another thread.
    mutable std::atomic<bool> released { false };
};

// Runs this thread's event loop until the condition holds or the time is up. The condition is
// tested first, so one that already holds returns true without handling an event.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Takes its own copy, so the caller's list keeps its order. An even count gives the upper of the
// two middle values, and an empty list gives 0. The 15 openings give index 7, the eighth smallest.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchWorkspace workspace;
    // Set before the first browser is made, and cleared at the end of main because the instance is
    // a local object there.
    Workspace::setInstance(&workspace);

    QTemporaryDir dir;
    for (int i = 0; i < 5000; ++i) {
        QFile file(dir.filePath(QStringLiteral("document %1.txt").arg(i)));
        // Opening for writing is enough to create the empty file, and the destructor closes it.
        file.open(QIODevice::WriteOnly);
    }

    QList<double> openings;
    QList<double> frames;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer clock;
        clock.start();
        DirectoryViewController browser(QUrl::fromLocalFile(dir.path()));
        QSignalSpy arrived(&browser, &DirectoryViewController::listingFinished);
        browser.show();
        // Ends at the first rows, not at the full listing. The busy test also ends it for a
        // listing that finishes without any row, which would otherwise use up the five seconds.
        waitFor([&] { return browser.model()->rowCount() > 0 || !browser.isBusy(); }, 5000);
        // Paints at once instead of queuing an update, so the first cells are drawn before the
        // clock is read.
        browser.repaint();
        // Read before the wait for the rest of the listing, which therefore does not count as
        // opening time.
        openings.append(clock.nsecsElapsed() / 1e6);
        arrived.wait(5000);
        if (run == 0) {
            // The cast is unchecked: collectionView() has to return a widget that really is a
            // QAbstractItemView.
            auto* view = static_cast<QAbstractItemView*>(browser.collectionView());
            QScrollBar* bar = view->verticalScrollBar();
            // setValue clamps to the maximum, so the last page may be a shorter step and the loop
            // still ends. With a maximum of 1000 and a page step of 300 the bar stops at 300, 600,
            // 900 and 1000, which makes four frames.
            while (bar->value() < bar->maximum()) {
                QElapsedTimer frame;
                frame.start();
                bar->setValue(bar->value() + bar->pageStep());
                view->viewport()->repaint();
                frames.append(frame.nsecsElapsed() / 1e6);
            }
        }
    }
    std::printf("folder of 5000 files, open and first cells painted: median %.1f ms, worst %.1f ms "
                "(target: median under 60 ms)\n",
        median(openings), *std::max_element(openings.begin(), openings.end()));
    std::printf("scrolling page by page, %lld frames: median %.2f ms, worst %.2f ms (target: every "
                "frame under 16 ms)\n",
        qlonglong(frames.size()), median(frames), *std::max_element(frames.begin(), frames.end()));

    // Shared so that main can still reach the flag after the browser is gone.
    auto hung = std::make_shared<HungSource>();
    QElapsedTimer clock;
    clock.start();
    {
        // This browser is destroyed at the end of the block, before the source is released. Its
        // destructor must not wait for a read that is still looping, or main would never get to
        // the release.
        DirectoryViewController browser(QUrl::fromLocalFile(dir.path()), hung);
        browser.show();
        browser.repaint();
        const double shown = clock.nsecsElapsed() / 1e6;
        bool handled = false;
        // A zero timer fires only when the event loop runs, so the flag shows that this thread is
        // not held up by the listing.
        QTimer::singleShot(0, [&] { handled = true; });
        waitFor([&] { return handled; }, 1000);
        std::printf("hung folder: browser shown busy after %.1f ms, events handled after %.1f ms "
                    "(busy: %s)\n",
            shown, clock.nsecsElapsed() / 1e6, browser.isBusy() ? "yes" : "no");
    }
    hung->released = true;
    Workspace::setInstance(nullptr);
    return 0;
}
