#pragma once

#include <QAccessibleWidget>

class RingView;

// What assistive technology reads of a ring: a list named "Ring" whose children are the cells
// in ring order, the keyboard's highlighted cell being the focused one.
class RingViewAccessible : public QAccessibleWidget
{
public:
    explicit RingViewAccessible(RingView* view);

    // Makes the ring's views readable; called by every ring view, acts once.
    static void installFactory();
    // Tells assistive technology that the keyboard moved the highlight onto the cell.
    static void announceFocus(RingView* view);

    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;

private:
    RingView* view() const;
};
