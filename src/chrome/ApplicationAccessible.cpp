#include "chrome/ApplicationAccessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace {

QAccessibleInterface* applicationInterfaceFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("QApplication") && object == qApp)
        return new ApplicationAccessible;
    // Our own kinds of windows, which Qt reads as plain panes (screen readers speak an
    // alert's message when it shows, a sheet's name when it takes the keyboard), and the
    // editors' image well, which it reads as a frame.
    if (className == QLatin1String("Alert"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
    if (className == QLatin1String("KTSheetWindow"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    if (className == QLatin1String("ImageWell"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

void ApplicationAccessible::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(applicationInterfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

QList<QWidget*> ApplicationAccessible::freePopups()
{
    // A popup with a parent (a menu, a combo box's list) is read below that parent.
    QList<QWidget*> popups;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowType() == Qt::Popup && !widget->parent() && widget->isVisible())
            popups.append(widget);
    }
    return popups;
}

int ApplicationAccessible::childCount() const
{
    return QAccessibleApplication::childCount() + int(freePopups().size());
}

QAccessibleInterface* ApplicationAccessible::child(int index) const
{
    const int windows = QAccessibleApplication::childCount();
    if (index < windows)
        return QAccessibleApplication::child(index);
    const QList<QWidget*> popups = freePopups();
    if (index - windows >= popups.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(popups.at(index - windows));
}

int ApplicationAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const int window = QAccessibleApplication::indexOfChild(child);
    if (window >= 0 || !child)
        return window;
    const int popup = int(freePopups().indexOf(qobject_cast<QWidget*>(child->object())));
    return popup < 0 ? -1 : QAccessibleApplication::childCount() + popup;
}
