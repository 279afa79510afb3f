#pragma once

#include "foundation/NotFound.h"
#include "ring/RingDropZone.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <numbers>
#include <optional>
#include <utility>

class RingDraggingInfo;
class RingDropTarget;
class RingItem;
class RingPointerTracker;
class RingViewDataSource;
class RingViewDelegate;
class QVariantAnimation;

// How a drag from another application would land, as answered to the drag source.
enum class RingDragOperation {
    Copy = 1, // inserted between cells, or over no zone
    Generic = 4, // dropped onto the marked cell
};

// The ring of cells round the centre of the view. It owns the cells of the last reload but
// no items: the data source supplies cells by section and position, and the delegate hears
// what the user did by the same address.
//
// The view itself keeps the data model and lays the cells out; the pointer is handled by its
// RingPointerTracker and drags from other applications by its RingDropTarget.
//
// All geometry (frames, pointer positions, angles) is in the view's coordinates with y
// upwards; Qt's widget coordinates are converted where events arrive and frames are applied.
class RingView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kDefaultAnimationDuration = 0.25;
    // No ring makes more cells than this, however many items its source offers: past it the
    // cells could not be told apart, and each is a widget to paint. The rest is left out
    // (logged once), not lost: the source keeps them.
    static constexpr qint64 kMaxCells = 256;

    explicit RingView(QWidget* parent = nullptr);
    ~RingView() override;

    bool magnifyItemsOnMouseOver() const { return m_magnifyItemsOnMouseOver; }
    void setMagnifyItemsOnMouseOver(bool magnify) { m_magnifyItemsOnMouseOver = magnify; }
    bool alwaysShowTitles() const { return m_alwaysShowTitles; }
    void setAlwaysShowTitles(bool alwaysShow) { m_alwaysShowTitles = alwaysShow; }
    // Whether the view takes pointer events. A ring that does not lets presses through to
    // whatever lies below instead of swallowing them; the widget stays enabled either way.
    bool acceptsPointer() const { return m_acceptsPointer; }
    void setAcceptsPointer(bool accepts);
    bool zoomingEnabled() const { return m_zoomingEnabled; }
    void setZoomingEnabled(bool enabled) { m_zoomingEnabled = enabled; }
    bool didDrag() const;
    void setDidDrag(bool didDrag);

    // Not owned; the owner clears them before it goes away.
    RingViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(RingViewDataSource* dataSource) { m_dataSource = dataSource; }
    RingViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(RingViewDelegate* delegate) { m_delegate = delegate; }

    bool hasTrackingArea() const { return m_hasTrackingArea; }
    qint64 totalNumberOfItems() const { return m_totalNumberOfItems; }
    const QList<QList<RingItem*>>& sections() const { return m_sections; }
    // Relative sizes by (section, position): they follow positions, not cells.
    const QHash<QPair<qint64, qint64>, double>& relativeSizes() const { return m_relativeSizes; }
    double startArc() const { return m_startArc; }
    void setStartArc(double startArc) { m_startArc = startArc; }
    qint64 mouseOverItemIndex() const { return m_mouseOverItemIndex; }
    void setMouseOverItemIndex(qint64 index) { m_mouseOverItemIndex = index; }
    qint64 lastMouseOverItemIndex() const { return m_lastMouseOverItemIndex; }
    void setLastMouseOverItemIndex(qint64 index) { m_lastMouseOverItemIndex = index; }
    RingItem* draggedItem() const;
    qint64 draggedItemOriginalSection() const;
    qint64 draggedItemOriginalPosition() const;
    // The cell marked as the drop target while something is dragged, else none.
    RingItem* dropTarget() const { return m_targetCell; }
    qint64 draggedItemSection() const { return m_draggedItemSection; }
    void setDraggedItemSection(qint64 section) { m_draggedItemSection = section; }
    qint64 draggedItemPosition() const { return m_draggedItemPosition; }
    void setDraggedItemPosition(qint64 position) { m_draggedItemPosition = position; }
    QPointF draggedItemLastPoint() const;

    // Frame animations; reloads with the flag set always place cells at once.
    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }

    // Geometry and layout.
    double radius() const;
    double relativeSizeOfItemInSection(qint64 section, qint64 position) const;
    void setRelativeSize(double size, qint64 section, qint64 position);
    void layoutSubviews();
    void layoutSubviewsAnimated(bool animated);
    double centerArcForItem(const RingItem* item) const;
    qint64 numberOfSections() const;
    qint64 numberOfItemsInSection(qint64 section) const;
    RingItem* itemForSection(qint64 section, qint64 position) const;
    void resetLayout();
    void reloadData();
    void reloadData(bool immediately);
    void updateItemSizes();
    void selectItem(RingItem* item);
    void closeAllTitles();

    // Keyboard navigation.
    void highlightItemInSection(qint64 section, qint64 position);
    qint64 highlightedItemSection() const;
    qint64 highlightedItemPosition() const;
    // The cell at the highlighted slot, if any.
    RingItem* highlightedItem() const;

    // The view itself for a point (parent coordinates) inside it while enabled, else none:
    // cells never take pointer events.
    QWidget* hitTest(QPointF pointInParent) const;

    // Drag-destination steps, called from Qt's drag events; public so that an owner or a test
    // can drive them with a prepared drag.
    RingDragOperation draggingEntered(const RingDraggingInfo& info);
    RingDragOperation draggingUpdated(const RingDraggingInfo& info);
    void draggingExited(const RingDraggingInfo& info);
    bool prepareForDragOperation(const RingDraggingInfo& info);
    bool performDragOperation(const RingDraggingInfo& info);
    void concludeDragOperation(const RingDraggingInfo& info);

    // Conversion between Qt's widget coordinates and the view's y-up coordinates.
    QPointF toViewPoint(QPointF widgetPoint) const;
    QPointF toWidgetPoint(QPointF viewPoint) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void noteCellsLeftOut();
    // Between a cell's section and position and its place counted over all sections;
    // kNotFound (or an empty answer) outside the ring.
    qint64 indexOfCell(qint64 section, qint64 position) const;
    std::optional<std::pair<qint64, qint64>> cellAtIndex(qint64 index) const;
    // The helpers read the data model through the public accessors; these private steps are
    // what they may change besides.
    friend class RingPointerTracker;
    friend class RingDropTarget;

    // The insertion gap, shared by press-drags and drags from other applications.
    void openGap(qint64 section, qint64 position);
    void closeGap();
    void markTarget(RingItem* cell);
    // Marks the cell a lifted cell is dropped onto, leaving the cells where they are: the
    // target does not slide away from under the pointer.
    void holdTarget(RingItem* cell);
    void clearTarget();
    // Taking the lifted cell out of its section and putting it back.
    void removeFromSections(RingItem* cell);
    void insertIntoSection(RingItem* cell, qint64 section, qint64 position);
    void clearRelativeSizes() { m_relativeSizes.clear(); }
    double sumOfRelativeSizes() const;
    // Walks the cells in ring order with the arc each covers (start, width) until the visitor
    // answers true; answers whether one did.
    // asDrawn counts the open gap as layoutSubviews draws it.
    template<class Visitor> bool findCellArc(Visitor&& visit, bool asDrawn = false) const;
    // Opens the gap or marks the target the zone names; answers whether it named either.
    bool applyDropZone(RingDropZone::Kind zone, qint64 section, qint64 position);

    void updateTrackingAreas();
    int currentDurationMs() const;
    void animationStep(double progress);

    bool m_magnifyItemsOnMouseOver = false;
    bool m_alwaysShowTitles = false;
    bool m_acceptsPointer = false;
    bool m_zoomingEnabled = true;
    RingViewDataSource* m_dataSource = nullptr;
    RingViewDelegate* m_delegate = nullptr;
    bool m_hasTrackingArea = false;
    qint64 m_totalNumberOfItems = 0;
    QList<QList<RingItem*>> m_sections;
    bool m_hasSections = false;
    QHash<QPair<qint64, qint64>, double> m_relativeSizes;
    double m_startArc = 0;
    qint64 m_mouseOverItemIndex = kNotFound;
    qint64 m_lastMouseOverItemIndex = -1;
    qint64 m_draggedItemSection = kNotFound;
    qint64 m_draggedItemPosition = kNotFound;
    RingItem* m_targetCell = nullptr;
    double m_animationDuration = kDefaultAnimationDuration;
    double m_groupDuration = -1; // a grouping's duration while one is open, else -1
    // One animation moves every cell, so that a new layout only sets new targets.
    QVariantAnimation* m_frameAnimation = nullptr;
    // The cells' parent, covering the view.
    QWidget* m_cellLayer = nullptr;
    std::unique_ptr<RingPointerTracker> m_pointerTracker;
    std::unique_ptr<RingDropTarget> m_dropTarget;
};

template<class Visitor> bool RingView::findCellArc(Visitor&& visit, bool asDrawn) const
{
    // asDrawn: the arcs as layoutSubviews draws them, the open gap included.
    const qint64 gapSection = asDrawn ? m_draggedItemSection : kNotFound;
    const qint64 gapPosition = asDrawn ? m_draggedItemPosition : kNotFound;
    const double total = sumOfRelativeSizes() + (gapSection != kNotFound ? 1.0 : 0.0);
    const double unit = total > 0 ? 2 * std::numbers::pi / total : 0.0;
    double arc = m_startArc;
    const QList<QList<RingItem*>> sections = m_sections; // visitors may change the view
    for (qint64 s = 0; s < sections.size(); ++s) {
        for (qint64 p = 0; p < sections[s].size(); ++p) {
            if (s == gapSection && p == gapPosition)
                arc += unit;
            const double width = relativeSizeOfItemInSection(s, p) * unit;
            if (visit(s, p, arc, width))
                return true;
            arc += width;
        }
    }
    return false;
}
