#pragma once

#include <QAccessibleWidget>

class CloseButton;

// The close button as assistive technology reads it: a button named "Close" whose press
// action is a click.
class CloseButtonAccessible : public QAccessibleWidget
{
public:
    explicit CloseButtonAccessible(CloseButton* button);

    // Makes close buttons readable; called by every close button, acts once.
    static void installFactory();

    QString text(QAccessible::Text type) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};
