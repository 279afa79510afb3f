/*
 * Gives close buttons their accessible interface through a factory registered with Qt. Qt calls
 * the factory with a class name and an object, and the interface made there reads its name from
 * the widget and runs the widget's click callback as its press action.
 */
#include "chrome/CloseButtonAccessible.h"

#include "chrome/CloseButton.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

QAccessibleInterface* closeButtonInterfaceFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("CloseButton"))
        return new CloseButtonAccessible(static_cast<CloseButton*>(object));
    // Null leaves the object to other factories.
    return nullptr;
}

} // namespace

CloseButtonAccessible::CloseButtonAccessible(CloseButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{ }

void CloseButtonAccessible::installFactory()
{
    // A local static is initialised once, so the factory is registered a single time however many
    // buttons call this.
    static const bool installed = [] {
        QAccessible::installFactory(closeButtonInterfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

QString CloseButtonAccessible::text(QAccessible::Text type) const
{
    // A name set on the widget itself takes precedence.
    if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
        return QCoreApplication::translate("CloseButton", "Close");
    return QAccessibleWidget::text(type);
}

QStringList CloseButtonAccessible::actionNames() const
{
    return { pressAction() };
}

void CloseButtonAccessible::doAction(const QString& actionName)
{
    // The same as a click: the release of a press in the middle of the button.
    auto* button = static_cast<CloseButton*>(widget());
    // The callback is called directly and not through mouseUp(), so the highlight does not change;
    // without a callback the action does nothing.
    if (actionName != pressAction() || !button->mouseClickBlock())
        return;
    const QPointF centre = QRectF(button->rect()).center();
    QMouseEvent release(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre),
        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    button->mouseClickBlock()(&release);
}
