#pragma once

#include <QtGlobal>

class RingItem;
class RingView;

// Feeds a ring view with its cells. Asked only during a reload, on pointer moves over a
// cell (titles) and when a drop from another application is to be inserted.
class RingViewDataSource
{
public:
    virtual ~RingViewDataSource() = default;

    virtual qint64 numberOfSectionsInRingView(RingView* ringView) = 0;
    virtual qint64 numberOfItemsInSection(RingView* ringView, qint64 section) = 0;
    // A new cell; the view takes it over and keeps it until the next reload.
    virtual RingItem* itemForSection(RingView* ringView, qint64 section, qint64 position) = 0;
    virtual bool sectionSupportsDrop(RingView* ringView, qint64 section) = 0;
    // Asked on every pointer move inside that cell's frame: true shows its title popover.
    virtual bool shouldDisplayTitleOfItemForSection(
        RingView* ringView, qint64 section, qint64 position)
        = 0;
};
