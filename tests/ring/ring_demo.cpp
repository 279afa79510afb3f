// A ring window with a ring view fed by a test data source, shown on the real display for the
// end-to-end tests: ring_demo [--cells N] [--at X,Y] [--size S] [--magnify]
// Cell k is a solid square of its own hue, so a screenshot tells the cells apart.

#include "platform/linux/X11CompositorWatch.h"
#include "platform/linux/X11WindowMapping.h"
#include "platform/linux/X11WindowShape.h"
#include "ring/RingItem.h"
#include "ring/RingView.h"
#include "ring/RingViewDataSource.h"
#include "ring/RingViewDelegate.h"
#include "ring/RingWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QTimer>

#include <cstdio>

namespace {

// Serves one section of equal-looking requests for cells and turns the view's mouse and move
// callbacks into lines on stdout, where a test that started the program can read them. Drops are
// turned down by the callbacks below, even though the section says that it supports them.
class DemoRing : public RingViewDataSource, public RingViewDelegate
{
public:
    explicit DemoRing(int cells)
        : m_cells(cells)
    { }

    static QColor colourOf(int cell, int cells)
    {
        // Integer steps round the colour circle: with 8 cells, cell 3 gets 360 * 3 / 8 = 135. As
        // cell stays below cells, the hue stays below 360, the limit of fromHsv(). Beyond 360
        // cells, neighbours begin to share a hue, and cells must not be 0.
        return QColor::fromHsv(360 * cell / cells, 255, 255);
    }

    qint64 numberOfSectionsInRingView(RingView*) override { return 1; }
    qint64 numberOfItemsInSection(RingView*, qint64) override { return m_cells; }
    RingItem* itemForSection(RingView*, qint64, qint64 position) override
    {
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(colourOf(int(position), m_cells));
        return new RingItem(image, QStringLiteral("Cell %1").arg(position));
    }
    bool sectionSupportsDrop(RingView*, qint64) override { return true; }
    bool shouldDisplayTitleOfItemForSection(RingView*, qint64, qint64) override { return false; }

    void didClickItemForSection(RingView*, qint64 section, qint64 position) override
    {
        report("click %lld %lld", section, position);
    }
    void didRightClickItemForSection(RingView*, qint64 section, qint64 position) override
    {
        report("right %lld %lld", section, position);
    }
    void didRightClickOutsideOfItemInSection(RingView*, qint64 section, qint64 position) override
    {
        report("right-outside %lld %lld", section, position);
    }
    void didMoveItemFromSection(RingView*, qint64 fs, qint64 fp, qint64 ts, qint64 tp) override
    {
        report("move %lld %lld %lld %lld", fs, fp, ts, tp);
    }
    bool canDropItemInSection(RingView*, qint64, qint64, qint64, qint64) override { return false; }
    void didDropItemInSection(RingView*, qint64, qint64, qint64, qint64) override { }
    bool didReceiveDrag(RingView*, const RingDraggingInfo&, qint64, qint64) override
    {
        return false;
    }
    bool canDrop(RingView*, const RingDraggingInfo&, qint64, qint64) override { return false; }
    bool didDrop(RingView*, const RingDraggingInfo&, qint64, qint64) override { return false; }

private:
    // The format needs one %lld for each argument, which is why all of them are cast to long long.
    // The flush matters when stdout is a pipe: it is then buffered in blocks, and a waiting reader
    // would not see the line in time.
    template<class... Args> static void report(const char* format, Args... args)
    {
        std::printf(format, static_cast<long long>(args)...);
        std::printf("\n");
        std::fflush(stdout);
    }

    int m_cells;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({ "cells", "number of cells", "n", "8" });
    parser.addOption({ "at", "top left corner", "x,y", "100,100" });
    parser.addOption({ "size", "window size", "points", "400" });
    parser.addOption({ "magnify", "magnify under the pointer" });
    parser.process(app);

    // The three helpers are declared before the window, so they are destroyed after it, and they
    // are registered before the window is built.
    X11CompositorWatch compositor;
    CompositorWatch::setInstance(&compositor);
    X11WindowShape shape;
    WindowShape::setInstance(&shape);
    X11WindowMapping mapping;
    WindowMapping::setInstance(&mapping);

    // toInt() gives 0 for text that is no number, which makes an empty ring. Declared before the
    // window, the ring outlives the view that points to it.
    DemoRing ring(parser.value("cells").toInt());
    RingWindow window;
    window.setWindowTitle(QStringLiteral("ring_demo"));
    // A missing part reads as 0: "--at 50" puts the window at 50,0.
    const QStringList at = parser.value("at").split(',');
    const int size = parser.value("size").toInt();
    window.setGeometry(at.value(0).toInt(), at.value(1).toInt(), size, size);

    // The window is the parent and deletes the view.
    auto* view = new RingView(&window);
    view->setGeometry(window.rect());
    view->setMagnifyItemsOnMouseOver(parser.isSet("magnify"));
    view->setDataSource(&ring);
    view->setDelegate(&ring);
    view->reloadData();
    window.show();

    // Tell the test what it may rely on, and follow what it does.
    QObject::connect(&compositor, &CompositorWatch::compositingChanged, [](bool on) {
        std::printf("compositing %d\n", on ? 1 : 0);
        std::fflush(stdout);
    });
    QTimer poll;
    // Differs from kNotFound, so the first tick prints a hover line even when the pointer is over
    // no cell.
    qint64 lastHover = kNotFound - 1;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (view->mouseOverItemIndex() != lastHover) {
            lastHover = view->mouseOverItemIndex();
            // No cell is printed as -1, whatever value kNotFound has.
            std::printf("hover %lld\n", lastHover == kNotFound ? -1LL : (long long)lastHover);
            std::fflush(stdout);
        }
    });
    poll.start(20);
    // The timer fires only once the event loop runs, so this line comes before any hover line.
    std::printf("ready compositing %d\n", compositor.isCompositing() ? 1 : 0);
    std::fflush(stdout);

    const int result = QApplication::exec();
    // Unregistered while the helpers still exist, so no instance pointer is left to an object that
    // goes away at the end of main().
    CompositorWatch::setInstance(nullptr);
    WindowShape::setInstance(nullptr);
    WindowMapping::setInstance(nullptr);
    return result;
}
