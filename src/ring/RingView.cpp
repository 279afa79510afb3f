#include "ring/RingView.h"

#include "foundation/Log.h"
#include "foundation/MainQueue.h"
#include "ring/RingDropTarget.h"
#include "ring/RingGeometry.h"
#include "ring/RingItem.h"
#include "ring/RingPointerTracker.h"
#include "ring/RingViewAccessible.h"
#include "ring/RingViewDataSource.h"

#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

bool inRange(qint64 index, qint64 count)
{
    return index >= 0 && index < count;
}

} // namespace

RingView::RingView(QWidget* parent)
    : QWidget(parent)
    , m_pointerTracker(std::make_unique<RingPointerTracker>(*this))
    , m_dropTarget(std::make_unique<RingDropTarget>(*this))
{
    RingViewAccessible::installFactory();
    setAcceptDrops(true);
    setAcceptsPointer(true);
    m_frameAnimation = new QVariantAnimation(this);
    m_cellLayer = new QWidget(this);
    m_cellLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frameAnimation->setStartValue(0.0);
    m_frameAnimation->setEndValue(1.0);
    m_frameAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_frameAnimation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { animationStep(value.toDouble()); });
}

void RingView::animationStep(double progress)
{
    for (const QList<RingItem*>& section : std::as_const(m_sections)) {
        for (RingItem* cell : section)
            cell->setFrameAnimationProgress(progress);
    }
}

// Defined here, where the helpers are complete types, as their unique_ptr members need for
// deletion.
RingView::~RingView() = default;

bool RingView::didDrag() const
{
    return m_pointerTracker->didDrag();
}

void RingView::setDidDrag(bool didDrag)
{
    m_pointerTracker->setDidDrag(didDrag);
}

RingItem* RingView::draggedItem() const
{
    return m_pointerTracker->draggedItem();
}

qint64 RingView::draggedItemOriginalSection() const
{
    return m_pointerTracker->draggedItemOriginalSection();
}

qint64 RingView::draggedItemOriginalPosition() const
{
    return m_pointerTracker->draggedItemOriginalPosition();
}

QPointF RingView::draggedItemLastPoint() const
{
    return m_pointerTracker->draggedItemLastPoint();
}

void RingView::setAcceptsPointer(bool accepts)
{
    // A ring under another one, or hidden, shows no title over it; the next hover brings them
    // back.
    if (!accepts)
        closeAllTitles();
    m_acceptsPointer = accepts;
    setAttribute(Qt::WA_TransparentForMouseEvents, !accepts);
    updateTrackingAreas();
}

void RingView::updateTrackingAreas()
{
    m_hasTrackingArea = m_acceptsPointer;
    setMouseTracking(m_acceptsPointer);
}

double RingView::radius() const
{
    return RingGeometry::radius(width(), m_totalNumberOfItems);
}

double RingView::relativeSizeOfItemInSection(qint64 section, qint64 position) const
{
    // An address with no stored size counts as 0 and so takes no arc.
    return m_relativeSizes.value({ section, position }, 0.0);
}

void RingView::setRelativeSize(double size, qint64 section, qint64 position)
{
    m_relativeSizes.insert({ section, position }, size);
}

// Walks the cells and not the table, so a size stored for an address without a cell adds nothing
// to the total.
double RingView::sumOfRelativeSizes() const
{
    double total = 0;
    for (qint64 s = 0; s < m_sections.size(); ++s) {
        for (qint64 p = 0; p < m_sections[s].size(); ++p)
            total += relativeSizeOfItemInSection(s, p);
    }
    return total;
}

int RingView::currentDurationMs() const
{
    // A group duration of 0 counts as set and means no animation; a negative one falls back to the
    // view's own, where 0.25 s becomes 250 ms.
    const double seconds = m_groupDuration >= 0 ? m_groupDuration : m_animationDuration;
    return int(std::lround(seconds * 1000));
}

void RingView::layoutSubviews()
{
    layoutSubviewsAnimated(true);
}

void RingView::layoutSubviewsAnimated(bool animated)
{
    // A hidden view gets its resize event only when shown; the cells are laid out before that.
    m_cellLayer->setGeometry(rect());
    selectItem(nullptr);
    double total = sumOfRelativeSizes();
    // The gap is as wide as a cell of size 1.0. Three cells of size 1.0 and a gap make a total of
    // 4, so each takes a quarter turn.
    if (m_draggedItemSection != kNotFound)
        total += 1.0;
    const double unit = total > 0 ? kTwoPi / total : 0.0;
    const double r = radius();
    const QSizeF viewSize = size();
    const int duration = animated ? currentDurationMs() : 0;
    bool anyAnimating = false;
    double arc = m_startArc;
    for (qint64 s = 0; s < m_sections.size(); ++s) {
        const QList<RingItem*>& section = m_sections[s];
        for (qint64 p = 0; p < section.size(); ++p) {
            // The gap goes before the cell at this address. With it before the second of those
            // three cells and a start arc of 0, that cell begins at pi instead of pi/2. At one
            // past the end of the last section no cell matches, and the free quarter is what
            // remains behind the last cell.
            if (s == m_draggedItemSection && p == m_draggedItemPosition)
                arc += unit;
            const double a = relativeSizeOfItemInSection(s, p) * unit;
            const QRectF frame = RingGeometry::cellFrame(arc + a / 2, a, r, viewSize);
            if (duration > 0) {
                section[p]->beginFrameAnimation(frame);
                anyAnimating = anyAnimating || section[p]->isAnimatingFrame();
            } else {
                // With no duration the frame is set at once. A running animation is still stopped
                // below, or it would go on moving the cells.
                section[p]->setFrame(frame);
            }
            arc += a;
        }
    }
    // A new layout during an animation starts from where the cells are now.
    m_frameAnimation->stop();
    if (anyAnimating) {
        m_frameAnimation->setDuration(duration);
        m_frameAnimation->start();
    }
}

// Measured from the start of the ring, without m_startArc and without the gap, because
// updateItemSizes uses the answer to work out m_startArc. For sizes 1, 2, 1 a unit is pi/2, and
// the middle cell has its centre at pi/2 + pi/2 = pi. An item not in the ring gives 0.
double RingView::centerArcForItem(const RingItem* item) const
{
    const double total = sumOfRelativeSizes();
    const double unit = total > 0 ? kTwoPi / total : 0.0;
    double accumulated = 0;
    for (qint64 s = 0; s < m_sections.size(); ++s) {
        for (qint64 p = 0; p < m_sections[s].size(); ++p) {
            const double a = relativeSizeOfItemInSection(s, p) * unit;
            if (m_sections[s][p] == item)
                return accumulated + a / 2;
            accumulated += a;
        }
    }
    return 0;
}

qint64 RingView::numberOfSections() const
{
    return m_sections.size();
}

qint64 RingView::numberOfItemsInSection(qint64 section) const
{
    return inRange(section, m_sections.size()) ? m_sections[section].size() : 0;
}

RingItem* RingView::itemForSection(qint64 section, qint64 position) const
{
    if (!inRange(section, m_sections.size()) || !inRange(position, m_sections[section].size()))
        return nullptr;
    return m_sections[section][position];
}

void RingView::noteCellsLeftOut()
{
    qint64 offered = 0;
    for (qint64 s = 0; m_dataSource && s < m_dataSource->numberOfSectionsInRingView(this); ++s)
        offered += m_dataSource->numberOfItemsInSection(this, s);
    // Every showing makes a new view: the count last logged is the program's, not the view's.
    static qint64 lastLogged = 0;
    // A reload can come here once for each section past the limit; an unchanged count keeps that
    // to one message.
    if (offered == lastLogged)
        return;
    lastLogged = offered;
    ORVEX_WARN() << "the ring shows" << kMaxCells << "of" << offered
                 << "items; the rest are left out";
}

// Turns the ring back to arc 0 and places the cells without animation; the stored sizes stay as
// they are.
void RingView::resetLayout()
{
    m_startArc = 0;
    layoutSubviewsAnimated(false);
}

void RingView::reloadData()
{
    reloadData(true);
}

void RingView::reloadData(bool immediately)
{
    // Cells go with deleteLater: a reload may come from a delegate call made while the
    // pointer handling still walks the old cells.
    const QList<RingItem*> oldCells
        = m_cellLayer->findChildren<RingItem*>(Qt::FindDirectChildrenOnly);
    // The old cells come from the layer and not from m_sections, since a cell taken out by
    // removeFromSections is missing from the latter while still a child of the layer.
    for (RingItem* cell : oldCells) {
        cell->closeTitle();
        cell->hide();
        // The cell lives on until the event loop deletes it; without a parent it is not found
        // again by another reload before then.
        cell->setParent(nullptr);
        cell->deleteLater();
    }
    m_pointerTracker->forgetDraggedItem();
    closeGap();

    m_relativeSizes.clear();
    m_totalNumberOfItems = 0;
    m_sections = {};

    // Showing a cell in a shown window makes Qt ask the X server where the pointer is; with the
    // layer hidden the cells are shown together, at one question.
    m_cellLayer->hide();
    // The counts are asked afresh after every step.
    for (qint64 s = 0; m_dataSource && s < m_dataSource->numberOfSectionsInRingView(this); ++s) {
        QList<RingItem*> section;
        for (qint64 p = 0; m_dataSource && p < m_dataSource->numberOfItemsInSection(this, s); ++p) {
            if (m_totalNumberOfItems == kMaxCells) {
                noteCellsLeftOut();
                // Ends this section only. Later sections are still visited and appended empty, so
                // section numbers go on matching the source: 300 items and then 5 give sections of
                // 256 and 0 cells.
                break;
            }
            RingItem* cell = m_dataSource->itemForSection(this, s, p);
            // A missing cell keeps its place empty, so that addresses still match the source.
            if (!cell)
                cell = new RingItem;
            cell->setParent(m_cellLayer);
            // Changing the parent hides a widget, so it has to be shown explicitly.
            cell->show();
            section.append(cell);
            ++m_totalNumberOfItems;
            setRelativeSize(1.0, s, p);
        }
        m_sections.append(section);
    }
    m_cellLayer->show();

    // A hovered slot that still exists is kept, so a reload under a resting pointer keeps its
    // magnification.
    if (m_mouseOverItemIndex >= m_totalNumberOfItems) {
        m_lastMouseOverItemIndex = -1;
        m_mouseOverItemIndex = kNotFound;
    }

    if (immediately) {
        // Makes currentDurationMs answer 0 for the layout inside updateItemSizes; going back to -1
        // lets later layouts use the view's duration again.
        m_groupDuration = 0;
        updateItemSizes();
        m_groupDuration = -1;
    } else {
        updateItemSizes();
    }
}

void RingView::updateItemSizes()
{
    // With no hovered slot the stored sizes are left alone; just after a reload they are all 1.0.
    if (m_mouseOverItemIndex == kNotFound) {
        m_startArc = 0;
        layoutSubviews();
        return;
    }
    const qint64 count = m_totalNumberOfItems;
    const qint64 hovered = m_mouseOverItemIndex;
    const bool magnify = m_zoomingEnabled && m_magnifyItemsOnMouseOver;

    const RingItem* best = nullptr;
    qint64 bestSlot = 0;
    double bestSize = 0;
    qint64 k = 0;
    for (qint64 s = 0; s < m_sections.size(); ++s) {
        for (qint64 p = 0; p < m_sections[s].size(); ++p, ++k) {
            const double size
                = magnify ? RingGeometry::magnifiedRelativeSize(k, hovered, count) : 1.0;
            setRelativeSize(size, s, p);
            // The strict comparison keeps the first of equal sizes, so without magnification the
            // ring is aligned on slot 0.
            if (size > bestSize) {
                bestSize = size;
                best = m_sections[s][p];
                bestSlot = k;
            }
        }
    }
    // Turn the ring so that the largest cell stands at the centre of its own slot.
    m_startArc = RingGeometry::slotCentre(bestSlot, count) - (best ? centerArcForItem(best) : 0);
    // The ring can be empty here, as highlightItemInSection sets slot 0 even then. A start arc
    // that is not finite would spoil every frame computed from it.
    if (!std::isfinite(m_startArc))
        m_startArc = 0;
    layoutSubviews();
}

// Passing null deselects every cell.
void RingView::selectItem(RingItem* item)
{
    for (const QList<RingItem*>& section : std::as_const(m_sections)) {
        for (RingItem* cell : section)
            cell->setSelected(cell == item);
    }
}

void RingView::closeAllTitles()
{
    for (const QList<RingItem*>& section : std::as_const(m_sections)) {
        for (RingItem* cell : section)
            cell->closeTitle();
    }
}

void RingView::highlightItemInSection(qint64 section, qint64 position)
{
    // Slot 0 is the fallback: an address outside the ring still magnifies the first slot, but
    // shows no title.
    m_mouseOverItemIndex = 0;
    closeAllTitles();
    if (const qint64 index = indexOfCell(section, position); index != kNotFound) {
        RingItem* cell = m_sections[section][position];
        m_mouseOverItemIndex = index;
        // The index is set beforehand, so highlightedItem already answers the new cell during this
        // call.
        RingViewAccessible::announceFocus(this);
        // Selecting directly here would be undone by updateItemSizes below, whose layout deselects
        // every cell.
        MainQueue::async(cell, [this, cell] {
            if (!cell->alwaysShowTitle())
                cell->showTitle();
            else
                selectItem(cell);
        });
    }
    updateItemSizes();
}

// Adds up the sections before the cell: with sections of 3 and 4 cells, section 1 position 2 is
// index 5. cellAtIndex goes the other way.
qint64 RingView::indexOfCell(qint64 section, qint64 position) const
{
    if (!inRange(section, m_sections.size()) || !inRange(position, m_sections[section].size()))
        return kNotFound;
    qint64 offset = 0;
    for (qint64 s = 0; s < section; ++s)
        offset += m_sections[s].size();
    return offset + position;
}

std::optional<std::pair<qint64, qint64>> RingView::cellAtIndex(qint64 index) const
{
    if (index < 0)
        return std::nullopt;
    qint64 total = 0;
    for (qint64 s = 0; s < m_sections.size(); ++s) {
        // Index 5 in sections of 3 and 4 fails 5 < 3, then passes 5 < 7 and gives section 1,
        // position 5 - 3 = 2. An empty section can never match and is passed over.
        if (index < total + m_sections[s].size())
            return std::pair { s, index - total };
        total += m_sections[s].size();
    }
    return std::nullopt;
}

qint64 RingView::highlightedItemSection() const
{
    const auto cell = cellAtIndex(m_mouseOverItemIndex);
    return cell ? cell->first : kNotFound;
}

qint64 RingView::highlightedItemPosition() const
{
    const auto cell = cellAtIndex(m_mouseOverItemIndex);
    return cell ? cell->second : kNotFound;
}

RingItem* RingView::highlightedItem() const
{
    const auto cell = cellAtIndex(m_mouseOverItemIndex);
    return cell ? m_sections[cell->first][cell->second] : nullptr;
}

QWidget* RingView::hitTest(QPointF pointInParent) const
{
    if (!m_acceptsPointer)
        return nullptr;
    return QRectF(geometry()).contains(pointInParent) ? const_cast<RingView*>(this) : nullptr;
}

QPointF RingView::toViewPoint(QPointF widgetPoint) const
{
    return RingGeometry::flipped(widgetPoint, height());
}

QPointF RingView::toWidgetPoint(QPointF viewPoint) const
{
    return RingGeometry::flipped(viewPoint, height());
}

void RingView::openGap(qint64 section, qint64 position)
{
    m_targetCell = nullptr;
    selectItem(nullptr);
    m_draggedItemSection = section;
    m_draggedItemPosition = position;
    layoutSubviews();
}

void RingView::closeGap()
{
    m_targetCell = nullptr;
    m_draggedItemSection = kNotFound;
    m_draggedItemPosition = kNotFound;
}

void RingView::markTarget(RingItem* cell)
{
    closeGap();
    // Laying out deselects every cell, so the target is marked afterwards.
    layoutSubviews();
    selectItem(cell);
}

void RingView::holdTarget(RingItem* cell)
{
    m_targetCell = cell;
    selectItem(cell);
}

void RingView::clearTarget()
{
    m_targetCell = nullptr;
    selectItem(nullptr);
}

bool RingView::applyDropZone(RingDropZone::Kind zone, qint64 section, qint64 position)
{
    switch (zone) {
    case RingDropZone::Kind::GapBefore:
        openGap(section, position);
        return true;
    case RingDropZone::Kind::GapAfter:
        // The gap after a cell is the gap before the next: after position 4 it opens at 5.
        openGap(section, position + 1);
        return true;
    case RingDropZone::Kind::Target:
        // Indexed without a check, so a Target zone must carry the address of an existing cell.
        markTarget(m_sections[section][position]);
        return true;
    case RingDropZone::Kind::None:
        // An open gap or a marked cell is left as it was; closing it is up to the caller.
        return false;
    }
    return false;
}

// Takes the cell out of the lists without deleting it or changing its parent. The item count and
// the stored sizes are not adjusted either, so the ring is consistent again only once the cell is
// back or the data is reloaded.
void RingView::removeFromSections(RingItem* cell)
{
    for (QList<RingItem*>& section : m_sections)
        section.removeAll(cell);
}

// The section must exist, and the position must lie between 0 and its size; the size itself
// appends.
void RingView::insertIntoSection(RingItem* cell, qint64 section, qint64 position)
{
    m_sections[section].insert(position, cell);
}

// Qt's events, handed to the helper whose job they are ------------------------------------

void RingView::mouseMoveEvent(QMouseEvent* event)
{
    m_pointerTracker->mouseMoveEvent(event);
}

void RingView::mousePressEvent(QMouseEvent* event)
{
    m_pointerTracker->mousePressEvent(event);
}

void RingView::mouseReleaseEvent(QMouseEvent* event)
{
    m_pointerTracker->mouseReleaseEvent(event);
}

void RingView::leaveEvent(QEvent* event)
{
    m_pointerTracker->leaveEvent();
    QWidget::leaveEvent(event);
}

void RingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Radius and frames are computed from the view's size, so they are stale after a resize.
    layoutSubviews();
}

void RingView::dragEnterEvent(QDragEnterEvent* event)
{
    m_dropTarget->dragEnterEvent(event);
}

void RingView::dragMoveEvent(QDragMoveEvent* event)
{
    m_dropTarget->dragMoveEvent(event);
}

void RingView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dropTarget->dragLeaveEvent(event);
}

void RingView::dropEvent(QDropEvent* event)
{
    m_dropTarget->dropEvent(event);
}

// These steps reach the same helper as Qt's drag events. The gap is held in the same two fields
// that a press-drag uses, so the ring has at most one gap at a time.
RingDragOperation RingView::draggingEntered(const RingDraggingInfo& info)
{
    return m_dropTarget->draggingEntered(info);
}

RingDragOperation RingView::draggingUpdated(const RingDraggingInfo& info)
{
    return m_dropTarget->draggingUpdated(info);
}

void RingView::draggingExited(const RingDraggingInfo& info)
{
    m_dropTarget->draggingExited(info);
}

bool RingView::prepareForDragOperation(const RingDraggingInfo& info)
{
    return m_dropTarget->prepareForDragOperation(info);
}

bool RingView::performDragOperation(const RingDraggingInfo& info)
{
    return m_dropTarget->performDragOperation(info);
}

void RingView::concludeDragOperation(const RingDraggingInfo& info)
{
    m_dropTarget->concludeDragOperation(info);
}
