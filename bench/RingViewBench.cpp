// The ring view's own costs on the offscreen platform:
// - one pointer move that changes the hovered slot, with titles, magnification and the full
//   layout of 50 cells (target: under 20 µs);
// - painting the whole ring window with 20 cells at 800 points into an image (under 3 ms).
#include "ring/RingItem.h"
#include "ring/RingView.h"
#include "ring/RingViewDataSource.h"
#include "ring/RingWindow.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

class Cells : public RingViewDataSource
{
public:
    Cells(int count, bool titlesInside)
        : m_count(count)
        , m_titlesInside(titlesInside)
    {
    }

    qint64 numberOfSectionsInRingView(RingView*) override { return 1; }
    qint64 numberOfItemsInSection(RingView*, qint64) override { return m_count; }
    // Each call builds a fresh cell. The hue spreads the positions over the colour circle and
    // stays below 360: with 20 cells, position 5 gets 360 * 5 / 20 = 90 and position 19 gets 342.
    RingItem* itemForSection(RingView*, qint64, qint64 position) override
    {
        QImage icon(128, 128, QImage::Format_ARGB32_Premultiplied);
        icon.fill(QColor::fromHsv(int(360 * position / m_count), 200, 230));
        // The temporary painter ends with this statement, so nothing is painting on the icon any
        // more when the item receives it.
        QPainter(&icon).drawEllipse(8, 8, 112, 112);
        auto* cell = new RingItem(icon, QStringLiteral("Application %1").arg(position));
        cell->setAlwaysShowTitle(m_titlesInside);
        cell->setHighlighted(position % 3 == 0);
        return cell;
    }
    bool sectionSupportsDrop(RingView*, qint64) override { return true; }
    bool shouldDisplayTitleOfItemForSection(RingView*, qint64, qint64) override { return false; }

private:
    int m_count;
    bool m_titlesInside;
};

QPointF widgetPointOfSlot(const RingView& view, qint64 slot, qint64 count)
{
    const double angle = 2 * std::numbers::pi * double(slot) / double(count)
        + std::numbers::pi / double(count);
    const double r = view.radius();
    return { view.width() / 2 + r * std::sin(angle), view.height() / 2 - r * std::cos(angle) };
}

void pointerMoveChangingSlot(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool animated = state.range(1) != 0;
    // Declared before the view so that it is destroyed after it; the view is given its bare
    // address.
    Cells cells(count, false);
    RingView view;
    view.resize(800, 800);
    view.setMagnifyItemsOnMouseOver(true);
    if (!animated)
        view.setAnimationDuration(0);
    view.setDataSource(&cells);
    view.reloadData();
    const QPointF a = widgetPointOfSlot(view, 3, count);
    const QPointF b = widgetPointOfSlot(view, 4, count);
    bool toA = true;
    // Alternating between two neighbouring slots makes each move change the hovered one. sendEvent
    // delivers synchronously, so the view's handler runs inside the timed iteration, and no button
    // is held, which keeps this a hover and not a drag.
    for (auto _ : state) {
        const QPointF p = toA ? a : b;
        QMouseEvent move(QEvent::MouseMove, p, view.mapToGlobal(p), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        toA = !toA;
    }
    // Without this check, moves that miss the slots would do little work and be reported as a fast
    // result.
    if (view.mouseOverItemIndex() != 3 && view.mouseOverItemIndex() != 4)
        state.SkipWithError("the pointer hovered no slot");
    state.SetLabel(animated ? "0.25 s frame animations" : "frames set at once");
}

void paintWholeRing(benchmark::State& state)
{
    const int count = int(state.range(0));
    Cells cells(count, true);
    RingWindow window;
    window.resize(800, 800);
    auto* view = new RingView(&window);
    view->setGeometry(window.rect());
    view->setMagnifyItemsOnMouseOver(true);
    view->setDataSource(&cells);
    view->reloadData();
    view->highlightItemInSection(0, 0);
    // The duration goes to zero before the sizes are updated, so the frames are final before the
    // first timed pass and not partway through an animation.
    view->setAnimationDuration(0);
    view->updateItemSizes();
    QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Clearing is part of each timed pass: a translucent window would otherwise blend over the
        // pixels of the pass before.
        image.fill(Qt::transparent);
        window.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

// The first argument is the number of cells, the second turns the frame animations on (1) or off
// (0).
BENCHMARK(pointerMoveChangingSlot)
    ->Args({ 50, 1 })
    ->Args({ 50, 0 })
    ->Args({ 10, 1 })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(paintWholeRing)->Arg(20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Has to come before QApplication is constructed, which loads the platform plugin. A value
    // already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
