#pragma once

#include <QAccessibleObject>
#include <QList>

class QWidget;

// What assistive technology reads as the application: its windows, as Qt gives them, and
// after them every shown popup that stands on its own (the folder browser). Qt leaves popups
// out of the application's children, so without this nothing in them can be read.
// Its factory also gives alerts, sheet windows and the image well their roles.
class ApplicationAccessible : public QAccessibleApplication
{
public:
    // Called before the application object exists: the bridge asks for its interface once.
    static void installFactory();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    static QList<QWidget*> freePopups();
};
