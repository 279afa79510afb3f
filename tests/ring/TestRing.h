#pragma once

#include "ring/RingDraggingInfo.h"
#include "ring/RingItem.h"
#include "ring/RingView.h"
#include "ring/RingViewDataSource.h"
#include "ring/RingViewDelegate.h"

#include <QImage>
#include <QStringList>

#include <functional>

// A data source and delegate for ring views under test: cells titled by letter, every call
// recorded as a short line ("click 0 1", "move 0 1 0 3", ...).
class TestRing : public RingViewDataSource, public RingViewDelegate
{
public:
    explicit TestRing(QList<QStringList> sections = {})
        : sections(std::move(sections))
    { }

    // Builds a single section: letters(3) gives { { "A", "B", "C" } }. The titles are letters only
    // up to a count of 26. A count of 0 still gives one section, an empty one, unlike the
    // constructor's default of no sections.
    static QList<QStringList> letters(int count)
    {
        QStringList titles;
        for (int i = 0; i < count; ++i)
            titles.append(QString(QChar('A' + i)));
        return { titles };
    }

    static QImage icon()
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        // A QImage made from a size starts with uninitialised pixels, so the fill is what makes
        // the icon the same each time.
        image.fill(Qt::blue);
        return image;
    }

    // Hands over plain pointers, so this object must stay alive as long as the view may call it.
    // Loading the cells is left to the caller, through reloadData().
    void attach(RingView& view)
    {
        view.setDataSource(this);
        view.setDelegate(this);
    }

    QStringList takeCalls()
    {
        QStringList taken = calls;
        calls.clear();
        return taken;
    }

    qint64 numberOfSectionsInRingView(RingView*) override { return sections.size(); }
    qint64 numberOfItemsInSection(RingView*, qint64 section) override
    {
        // value() answers an empty list for a section that is not there, so its count is 0.
        return sections.value(section).size();
    }
    RingItem* itemForSection(RingView*, qint64 section, qint64 position) override
    {
        // Unlike the count above, this indexing needs a section and position that exist.
        return new RingItem(icon(), sections[section][position]);
    }
    bool sectionSupportsDrop(RingView*, qint64 section) override
    {
        calls.append(QStringLiteral("supports %1").arg(section));
        return dropSections.contains(section);
    }
    bool shouldDisplayTitleOfItemForSection(RingView*, qint64 section, qint64 position) override
    {
        calls.append(QStringLiteral("title? %1 %2").arg(section).arg(position));
        return showTitles;
    }

    void didClickItemForSection(RingView*, qint64 section, qint64 position) override
    {
        calls.append(QStringLiteral("click %1 %2").arg(section).arg(position));
        if (onClick)
            onClick();
    }
    void didRightClickItemForSection(RingView*, qint64 section, qint64 position) override
    {
        calls.append(QStringLiteral("right %1 %2").arg(section).arg(position));
    }
    void didRightClickOutsideOfItemInSection(RingView*, qint64 section, qint64 position) override
    {
        calls.append(QStringLiteral("right-outside %1 %2").arg(section).arg(position));
    }
    void didMoveItemFromSection(RingView*, qint64 fromSection, qint64 fromPosition,
        qint64 toSection, qint64 toPosition) override
    {
        calls.append(QStringLiteral("move %1 %2 %3 %4")
                         .arg(fromSection)
                         .arg(fromPosition)
                         .arg(toSection)
                         .arg(toPosition));
    }
    bool canDropItemInSection(RingView*, qint64 section, qint64 position, qint64 ontoSection,
        qint64 ontoPosition) override
    {
        calls.append(QStringLiteral("can-drop %1 %2 %3 %4")
                         .arg(section)
                         .arg(position)
                         .arg(ontoSection)
                         .arg(ontoPosition));
        return acceptsItems || ontoPosition == acceptingPosition;
    }
    void didDropItemInSection(RingView*, qint64 section, qint64 position, qint64 ontoSection,
        qint64 ontoPosition) override
    {
        calls.append(QStringLiteral("drop %1 %2 %3 %4")
                         .arg(section)
                         .arg(position)
                         .arg(ontoSection)
                         .arg(ontoPosition));
    }
    bool didReceiveDrag(
        RingView*, const RingDraggingInfo& info, qint64 section, qint64 position) override
    {
        lastInfo = info;
        calls.append(QStringLiteral("receive %1 %2").arg(section).arg(position));
        return dropResult;
    }
    bool canDrop(RingView*, const RingDraggingInfo&, qint64 section, qint64 position) override
    {
        return acceptsDrags && acceptsDrags(section, position);
    }
    bool didDrop(RingView*, const RingDraggingInfo& info, qint64 section, qint64 position) override
    {
        lastInfo = info;
        calls.append(QStringLiteral("drop-on %1 %2").arg(section).arg(position));
        return dropResult;
    }

    QList<QStringList> sections;
    QList<qint64> dropSections { 0 };
    bool showTitles = true;
    bool acceptsItems = false;
    // The one position that takes a lifted cell, addressed as before the lift; -1 for none.
    qint64 acceptingPosition = -1;
    // Shared answer of didReceiveDrag(), for a drop into a gap, and didDrop(), for a drop onto a
    // cell.
    bool dropResult = true;
    std::function<bool(qint64, qint64)> acceptsDrags;
    std::function<void()> onClick;
    RingDraggingInfo lastInfo;
    QStringList calls;
};
