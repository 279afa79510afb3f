#pragma once

#include <QAccessibleWidget>

class RingItem;
class RingView;

// One cell as assistive technology reads it: a list item named by its title, described as
// "running" while its running dot shows, focused while the keyboard highlights it.
class RingItemAccessible : public QAccessibleWidget
{
public:
    explicit RingItemAccessible(RingItem* cell);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;
    // The ring, above the layer that holds the cells.
    QAccessibleInterface* parent() const override;

private:
    RingItem* cell() const;
    RingView* ringView() const;
};
