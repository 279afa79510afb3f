#include "ring/RingView.h"

#include "foundation/MainQueue.h"
#include "ring/RingDraggingInfo.h"
#include "ring/RingGeometry.h"
#include "ring/RingItem.h"
#include "ring/RingViewDataSource.h"
#include "ring/RingViewDelegate.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineF>
#include <QMimeData>
#include <QMouseEvent>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

bool inRange(qint64 index, qint64 count)
{
    return index >= 0 && index < count;
}

Qt::DropAction dropActionFor(RingDragOperation operation, Qt::DropActions possible)
{
    if (operation == RingDragOperation::Generic) {
        if (possible & Qt::LinkAction)
            return Qt::LinkAction;
        if (possible & Qt::MoveAction)
            return Qt::MoveAction;
    }
    return Qt::CopyAction;
}

} // namespace

RingView::RingView(QWidget* parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setEnabled(true);
    m_frameAnimation = new QVariantAnimation(this);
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

RingView::~RingView() = default;

void RingView::setEnabled(bool enabled)
{
    m_enabled = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    updateTrackingAreas();
}

void RingView::updateTrackingAreas()
{
    m_hasTrackingArea = m_enabled;
    setMouseTracking(m_enabled);
}

double RingView::radius() const
{
    return RingGeometry::radius(width(), m_totalNumberOfItems);
}

double RingView::relativeSizeOfItemInSection(qint64 section, qint64 position) const
{
    return m_relativeSizes.value({ section, position }, 0.0);
}

void RingView::setRelativeSize(double size, qint64 section, qint64 position)
{
    m_relativeSizes.insert({ section, position }, size);
}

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
    const double seconds = m_groupDuration >= 0 ? m_groupDuration : m_animationDuration;
    return int(std::lround(seconds * 1000));
}

void RingView::layoutSubviews()
{
    layoutSubviewsAnimated(true);
}

void RingView::layoutSubviewsAnimated(bool animated)
{
    selectItem(nullptr);
    double total = sumOfRelativeSizes();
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
            if (s == m_draggedItemSection && p == m_draggedItemPosition)
                arc += unit;
            const double a = relativeSizeOfItemInSection(s, p) * unit;
            const QRectF frame = RingGeometry::cellFrame(arc + a / 2, a, r, viewSize);
            if (duration > 0) {
                section[p]->beginFrameAnimation(frame);
                anyAnimating = anyAnimating || section[p]->isAnimatingFrame();
            } else {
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
    const QList<RingItem*> oldCells = findChildren<RingItem*>(Qt::FindDirectChildrenOnly);
    for (RingItem* cell : oldCells) {
        cell->closeTitle();
        cell->hide();
        cell->setParent(nullptr);
        cell->deleteLater();
    }
    m_draggedItem = nullptr;
    m_draggedItemSection = kNotFound;
    m_draggedItemPosition = kNotFound;

    m_relativeSizes.clear();
    m_totalNumberOfItems = 0;
    m_sections = {};

    // The counts are asked afresh after every step.
    for (qint64 s = 0; m_dataSource && s < m_dataSource->numberOfSectionsInRingView(this); ++s) {
        QList<RingItem*> section;
        for (qint64 p = 0; m_dataSource && p < m_dataSource->numberOfItemsInSection(this, s); ++p) {
            RingItem* cell = m_dataSource->itemForSection(this, s, p);
            // A missing cell keeps its place empty, so that addresses still match the source.
            if (!cell)
                cell = new RingItem;
            cell->setParent(this);
            cell->show();
            section.append(cell);
            ++m_totalNumberOfItems;
            setRelativeSize(1.0, s, p);
        }
        m_sections.append(section);
    }

    if (m_mouseOverItemIndex >= m_totalNumberOfItems) {
        m_lastMouseOverItemIndex = -1;
        m_mouseOverItemIndex = kNotFound;
    }

    if (immediately) {
        m_groupDuration = 0;
        updateItemSizes();
        m_groupDuration = -1;
    } else {
        updateItemSizes();
    }
}

void RingView::updateItemSizes()
{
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
            if (size > bestSize) {
                bestSize = size;
                best = m_sections[s][p];
                bestSlot = k;
            }
        }
    }
    // Turn the ring so that the largest cell stands at the centre of its own slot.
    m_startArc = RingGeometry::slotCentre(bestSlot, count) - (best ? centerArcForItem(best) : 0);
    if (!std::isfinite(m_startArc))
        m_startArc = 0;
    layoutSubviews();
}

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
    m_mouseOverItemIndex = 0;
    closeAllTitles();
    qint64 offset = 0;
    for (qint64 s = 0; s < section && s < m_sections.size(); ++s)
        offset += m_sections[s].size();
    if (inRange(section, m_sections.size()) && inRange(position, m_sections[section].size())) {
        RingItem* cell = m_sections[section][position];
        m_mouseOverItemIndex = offset + position;
        MainQueue::async(cell, [this, cell] {
            if (!cell->alwaysShowTitle())
                cell->showTitle();
            else
                selectItem(cell);
        });
    }
    updateItemSizes();
}

qint64 RingView::highlightedItemSection() const
{
    if (m_mouseOverItemIndex == kNotFound)
        return kNotFound;
    qint64 total = 0;
    for (qint64 s = 0; s < m_sections.size(); ++s) {
        total += m_sections[s].size();
        if (total > m_mouseOverItemIndex)
            return s;
    }
    return kNotFound;
}

qint64 RingView::highlightedItemPosition() const
{
    if (m_mouseOverItemIndex == kNotFound)
        return kNotFound;
    qint64 total = 0;
    for (qint64 s = 0; s < m_sections.size(); ++s) {
        if (total + m_sections[s].size() > m_mouseOverItemIndex)
            return m_mouseOverItemIndex - total;
        total += m_sections[s].size();
    }
    return kNotFound;
}

QWidget* RingView::hitTest(QPointF pointInParent) const
{
    if (!m_enabled)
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

QPointF RingView::pointerLocation() const
{
    return toViewPoint(QPointF(mapFromGlobal(QCursor::pos())));
}

RingView::ZoneKind RingView::zoneOf(double angle, double arc, double width, bool accepting)
{
    const auto between = [angle](double low, double high) { return low < angle && angle < high; };
    if (accepting) {
        if (between(arc, arc + width / 4))
            return ZoneKind::GapBefore;
        if (between(arc + width / 4, arc + 3 * width / 4))
            return ZoneKind::Target;
        if (between(arc + 3 * width / 4, arc + width))
            return ZoneKind::GapAfter;
        return ZoneKind::None;
    }
    if (between(arc, arc + width / 2))
        return ZoneKind::GapBefore;
    if (between(arc + width / 2, arc + width))
        return ZoneKind::GapAfter;
    return ZoneKind::None;
}

// Pointer handling ------------------------------------------------------------------------

void RingView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = toViewPoint(event->position());
    if (m_pressed && (event->buttons() & Qt::LeftButton))
        mouseDragged(point);
    else if (m_hasTrackingArea)
        mouseMoved(point);
    event->accept();
}

void RingView::mousePressEvent(QMouseEvent* event)
{
    const QPointF point = toViewPoint(event->position());
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        mouseDown(point, event->modifiers());
    } else if (event->button() == Qt::RightButton) {
        rightMouseDown(point);
    }
    event->accept();
}

void RingView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        mouseUp(toViewPoint(event->position()));
    }
    event->accept();
}

void RingView::leaveEvent(QEvent* event)
{
    if (m_hasTrackingArea)
        mouseExited();
    QWidget::leaveEvent(event);
}

void RingView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void RingView::mouseMoved(QPointF point)
{
    const QSizeF viewSize = size();
    const double distance = QLineF(point, RingGeometry::centre(viewSize)).length();
    if (distance < RingGeometry::kCentreDeadZone) {
        m_relativeSizes.clear();
        for (qint64 s = 0; s < m_sections.size(); ++s) {
            for (qint64 p = 0; p < m_sections[s].size(); ++p)
                setRelativeSize(1.0, s, p);
        }
        m_startArc = 0;
        m_lastMouseOverItemIndex = -1;
        layoutSubviews();
        return;
    }

    const QList<QList<RingItem*>> sections = m_sections;
    for (qint64 s = 0; s < sections.size(); ++s) {
        for (qint64 p = 0; p < sections[s].size(); ++p) {
            RingItem* cell = sections[s][p];
            if (m_alwaysShowTitles) {
                if (!cell->titleVisible())
                    cell->showTitle();
            } else if (cell->frame().contains(point)) {
                if (m_dataSource && m_dataSource->shouldDisplayTitleOfItemForSection(this, s, p))
                    cell->showTitle();
                else
                    cell->closeTitle();
            } else {
                cell->closeTitle();
            }
        }
    }

    const qint64 count = m_totalNumberOfItems;
    qint64 slot = 0;
    if (count > 0) {
        slot = RingGeometry::slotAtAngle(RingGeometry::angleOfPoint(point, viewSize), count);
        slot = std::min(slot, count - 1);
    }
    if (slot == m_lastMouseOverItemIndex)
        return;
    m_lastMouseOverItemIndex = slot;
    m_mouseOverItemIndex = slot;
    updateItemSizes();
}

void RingView::mouseExited()
{
    if (rect().contains(mapFromGlobal(QCursor::pos())))
        return;
    for (qint64 s = 0; s < m_sections.size(); ++s) {
        for (qint64 p = 0; p < m_sections[s].size(); ++p) {
            m_sections[s][p]->closeTitle();
            setRelativeSize(1.0, s, p);
        }
    }
    m_startArc = 0;
    m_lastMouseOverItemIndex = -1;
    layoutSubviews();
}

void RingView::mouseDown(QPointF point, Qt::KeyboardModifiers modifiers)
{
    // Qt's Meta is the key the desktop calls Control.
    if (modifiers & Qt::MetaModifier) {
        m_pressed = false;
        rightMouseDown(point);
        return;
    }
    m_draggedItem = nullptr;
    m_didDrag = false;
    m_zoomingEnabled = false;
    for (qint64 s = 0; s < m_sections.size(); ++s) {
        for (qint64 p = 0; p < m_sections[s].size(); ++p)
            setRelativeSize(1.0, s, p);
    }
    for (qint64 s = 0; s < m_sections.size(); ++s) {
        for (qint64 p = 0; p < m_sections[s].size(); ++p) {
            RingItem* cell = m_sections[s][p];
            if (cell->frame().contains(point)) {
                m_draggedItemLastPoint = point;
                m_draggedItem = cell;
                m_draggedItemOriginalSection = s;
                m_draggedItemOriginalPosition = p;
            }
        }
    }
    if (!m_draggedItem)
        return;
    m_startArc = 0;
    m_draggedItem->raise();
    for (QList<RingItem*>& section : m_sections)
        section.removeAll(m_draggedItem);
}

void RingView::mouseDragged(QPointF point)
{
    if (!m_didDrag && QLineF(point, m_draggedItemLastPoint).length() < RingGeometry::kDragThreshold)
        return;
    m_didDrag = true;
    mouseMoved(point);
    if (!m_draggedItem)
        return;
    m_draggedItemLastPoint = point;

    const QSizeF viewSize = size();
    const double angle = RingGeometry::angleOfPoint(point, viewSize);
    const QPointF onRing = RingGeometry::pointAtAngle(angle, radius(), viewSize);
    const QSizeF cellSize = m_draggedItem->targetFrame().size();
    m_draggedItem->setFrame(QRectF(onRing.x() - cellSize.width() / 2,
        onRing.y() - cellSize.height() / 2, cellSize.width(), cellSize.height()));

    const double total = sumOfRelativeSizes();
    const double unit = total > 0 ? kTwoPi / total : 0.0;
    double arc = m_startArc;
    const QList<QList<RingItem*>> sections = m_sections;
    for (qint64 s = 0; s < sections.size(); ++s) {
        for (qint64 p = 0; p < sections[s].size(); ++p) {
            const double a = relativeSizeOfItemInSection(s, p) * unit;
            // Ask about the target as it was addressed before the lift.
            const qint64 q
                = (s == m_draggedItemOriginalSection && p >= m_draggedItemOriginalPosition) ? p + 1
                                                                                            : p;
            const bool accepting = m_delegate
                && m_delegate->canDropItemInSection(
                    this, m_draggedItemOriginalSection, m_draggedItemOriginalPosition, s, q);
            const ZoneKind zone = zoneOf(angle, arc, a, accepting);
            if (zone == ZoneKind::GapBefore || zone == ZoneKind::GapAfter) {
                openGap(s, zone == ZoneKind::GapAfter ? p + 1 : p);
                return;
            }
            if (zone == ZoneKind::Target) {
                markTarget(sections[s][p]);
                return;
            }
            arc += a;
        }
    }
}

void RingView::openGap(qint64 section, qint64 position)
{
    selectItem(nullptr);
    m_draggedItemSection = section;
    m_draggedItemPosition = position;
    layoutSubviews();
}

void RingView::markTarget(RingItem* cell)
{
    m_draggedItemSection = kNotFound;
    m_draggedItemPosition = kNotFound;
    // Laying out deselects every cell, so the target is marked afterwards.
    layoutSubviews();
    selectItem(cell);
}

void RingView::mouseUp(QPointF point)
{
    m_zoomingEnabled = true;
    if (m_draggedItem) {
        RingItem* lifted = m_draggedItem;
        const qint64 fromSection = m_draggedItemOriginalSection;
        const qint64 fromPosition = m_draggedItemOriginalPosition;
        const bool gapOpen
            = m_draggedItemSection != kNotFound && m_draggedItemPosition != kNotFound;
        if (!m_didDrag) {
            m_sections[fromSection].insert(fromPosition, lifted);
            m_draggedItemSection = kNotFound;
            m_draggedItemPosition = kNotFound;
            if (m_delegate)
                m_delegate->didClickItemForSection(this, fromSection, fromPosition);
        } else if (gapOpen) {
            const qint64 toSection = m_draggedItemSection;
            const qint64 toPosition = m_draggedItemPosition;
            m_sections[toSection].insert(toPosition, lifted);
            if (m_delegate)
                m_delegate->didMoveItemFromSection(
                    this, fromSection, fromPosition, toSection, toPosition);
            m_draggedItemSection = kNotFound;
            m_draggedItemPosition = kNotFound;
        } else {
            // Dropped onto the cell whose arc holds the centre of the slot under the pointer.
            const qint64 count = m_totalNumberOfItems;
            const double angle = RingGeometry::angleOfPoint(point, size());
            const qint64 slot = RingGeometry::slotAtAngle(angle, count);
            const double slotCentre = count > 0 ? RingGeometry::slotCentre(slot, count) : 0.0;
            const double total = sumOfRelativeSizes();
            const double unit = total > 0 ? kTwoPi / total : 0.0;
            double arc = m_startArc;
            for (qint64 s = 0; count > 0 && s < m_sections.size(); ++s) {
                for (qint64 p = 0; p < m_sections[s].size(); ++p) {
                    const double a = relativeSizeOfItemInSection(s, p) * unit;
                    if (arc < slotCentre && slotCentre <= arc + a) {
                        const qint64 q = (s == fromSection && p >= fromPosition) ? p + 1 : p;
                        selectItem(nullptr);
                        if (m_delegate)
                            m_delegate->didDropItemInSection(this, fromSection, fromPosition, s, q);
                        return;
                    }
                    arc += a;
                }
            }
            // Nothing to drop onto (the lifted cell was the only one): it goes back home
            // rather than staying outside every section.
            m_sections[fromSection].insert(fromPosition, lifted);
        }
    }
    m_lastMouseOverItemIndex = -1;
    mouseMoved(point);
    layoutSubviews();
}

void RingView::rightMouseDown(QPointF point)
{
    const qint64 count = m_totalNumberOfItems;
    if (count <= 0)
        return;
    const double angle = RingGeometry::angleOfPoint(point, size());
    const qint64 slot = std::min(RingGeometry::slotAtAngle(angle, count), count - 1);
    const double slotCentre = RingGeometry::slotCentre(slot, count);
    const double total = sumOfRelativeSizes();
    const double unit = total > 0 ? kTwoPi / total : 0.0;
    double arc = m_startArc;
    const QList<QList<RingItem*>> sections = m_sections;
    for (qint64 s = 0; s < sections.size(); ++s) {
        for (qint64 p = 0; p < sections[s].size(); ++p) {
            const double a = relativeSizeOfItemInSection(s, p) * unit;
            if (sections[s][p]->frame().contains(point) && m_delegate) {
                m_delegate->didRightClickItemForSection(this, s, p);
                return;
            }
            if (arc < slotCentre && slotCentre < arc + a) {
                if (m_delegate)
                    m_delegate->didRightClickOutsideOfItemInSection(this, s, p);
                return;
            }
            arc += a;
        }
    }
}

// Drags from other applications ----------------------------------------------------------

RingDragOperation RingView::draggingEntered(const RingDraggingInfo&)
{
    return RingDragOperation::Copy;
}

RingDragOperation RingView::draggingUpdated(const RingDraggingInfo& info)
{
    const double angle = RingGeometry::angleOfPoint(info.draggingLocation(), size());
    const double total = sumOfRelativeSizes();
    const double unit = total > 0 ? kTwoPi / total : 0.0;
    double arc = m_startArc;
    const QList<QList<RingItem*>> sections = m_sections;
    for (qint64 s = 0; s < sections.size(); ++s) {
        for (qint64 p = 0; p < sections[s].size(); ++p) {
            const double a = relativeSizeOfItemInSection(s, p) * unit;
            const bool accepting = m_delegate && m_delegate->canDrop(this, info, s, p);
            const ZoneKind zone = zoneOf(angle, arc, a, accepting);
            if (zone == ZoneKind::GapBefore || zone == ZoneKind::GapAfter) {
                openGap(s, zone == ZoneKind::GapAfter ? p + 1 : p);
                return RingDragOperation::Copy;
            }
            if (zone == ZoneKind::Target) {
                markTarget(sections[s][p]);
                return RingDragOperation::Generic;
            }
            arc += a;
        }
    }
    selectItem(nullptr);
    return RingDragOperation::Copy;
}

void RingView::draggingExited(const RingDraggingInfo&)
{
    selectItem(nullptr);
    m_draggedItemSection = kNotFound;
    m_draggedItemPosition = kNotFound;
    layoutSubviews();
}

bool RingView::prepareForDragOperation(const RingDraggingInfo&)
{
    return m_delegate != nullptr;
}

bool RingView::performDragOperation(const RingDraggingInfo& info)
{
    selectItem(nullptr);
    m_draggedItemSection = kNotFound;
    m_draggedItemPosition = kNotFound;
    if (m_delegate) {
        const double angle = RingGeometry::angleOfPoint(info.draggingLocation(), size());
        const double total = sumOfRelativeSizes();
        const double unit = total > 0 ? kTwoPi / total : 0.0;
        double arc = m_startArc;
        const QList<QList<RingItem*>> sections = m_sections;
        for (qint64 s = 0; s < sections.size(); ++s) {
            for (qint64 p = 0; p < sections[s].size(); ++p) {
                const double a = relativeSizeOfItemInSection(s, p) * unit;
                const bool accepting = m_delegate->canDrop(this, info, s, p);
                const ZoneKind zone = zoneOf(angle, arc, a, accepting);
                if (zone == ZoneKind::Target)
                    return m_delegate->didDrop(this, info, s, p);
                if (zone != ZoneKind::None && m_dataSource
                    && m_dataSource->sectionSupportsDrop(this, s))
                    return m_delegate->didReceiveDrag(
                        this, info, s, zone == ZoneKind::GapAfter ? p + 1 : p);
                arc += a;
            }
        }
    }
    if (m_dataSource && m_dataSource->sectionSupportsDrop(this, 0))
        return m_delegate && m_delegate->didReceiveDrag(this, info, 0, 0);
    return false;
}

void RingView::concludeDragOperation(const RingDraggingInfo&)
{
    selectItem(nullptr);
    m_draggedItemSection = kNotFound;
    m_draggedItemPosition = kNotFound;
    layoutSubviews();
}

void RingView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!RingDraggingInfo::isAcceptable(event->mimeData())) {
        event->ignore();
        return;
    }
    const RingDraggingInfo info
        = RingDraggingInfo::fromMimeData(event->mimeData(), toViewPoint(event->position()));
    event->setDropAction(dropActionFor(draggingEntered(info), event->possibleActions()));
    event->accept();
}

void RingView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!RingDraggingInfo::isAcceptable(event->mimeData())) {
        event->ignore();
        return;
    }
    const RingDraggingInfo info
        = RingDraggingInfo::fromMimeData(event->mimeData(), toViewPoint(event->position()));
    event->setDropAction(dropActionFor(draggingUpdated(info), event->possibleActions()));
    // No answer rectangle: every move has to come back for the zone search.
    event->accept();
}

void RingView::dragLeaveEvent(QDragLeaveEvent* event)
{
    draggingExited(RingDraggingInfo());
    event->accept();
}

void RingView::dropEvent(QDropEvent* event)
{
    const RingDraggingInfo info
        = RingDraggingInfo::fromMimeData(event->mimeData(), toViewPoint(event->position()));
    if (info.isEmpty() || !prepareForDragOperation(info)) {
        event->ignore();
        return;
    }
    if (!performDragOperation(info)) {
        event->ignore();
        return;
    }
    concludeDragOperation(info);
    event->acceptProposedAction();
}
