#pragma once

#include <QtGlobal>

class RingDraggingInfo;
class RingView;

// Hears what the user did on a ring view, always by section and position.
class RingViewDelegate
{
public:
    virtual ~RingViewDelegate() = default;

    // A press on a cell released without becoming a drag; the address it had when pressed.
    virtual void didClickItemForSection(RingView* ringView, qint64 section, qint64 position) = 0;
    // A right press, or a Meta-click, inside a cell's frame.
    virtual void didRightClickItemForSection(RingView* ringView, qint64 section, qint64 position)
        = 0;
    // A right press on no cell: the cell whose arc holds the centre of the slot under the pointer.
    virtual void didRightClickOutsideOfItemInSection(
        RingView* ringView, qint64 section, qint64 position)
        = 0;
    // A lifted cell released into the insertion gap; the target counts after its removal.
    virtual void didMoveItemFromSection(RingView* ringView, qint64 fromSection, qint64 fromPosition,
        qint64 toSection, qint64 toPosition)
        = 0;
    virtual bool canDropItemInSection(RingView* ringView, qint64 section, qint64 position,
        qint64 ontoSection, qint64 ontoPosition)
        = 0;
    virtual void didDropItemInSection(RingView* ringView, qint64 section, qint64 position,
        qint64 ontoSection, qint64 ontoPosition)
        = 0;

    // Drags from other applications. The answer of didReceiveDrag and didDrop is the drop's result.
    virtual bool didReceiveDrag(
        RingView* ringView, const RingDraggingInfo& info, qint64 section, qint64 position)
        = 0;
    virtual bool canDrop(
        RingView* ringView, const RingDraggingInfo& info, qint64 section, qint64 position)
        = 0;
    virtual bool didDrop(
        RingView* ringView, const RingDraggingInfo& info, qint64 section, qint64 position)
        = 0;
};
