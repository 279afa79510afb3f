#include "app/OrvexApplication.h"

#include <QKeyEvent>
#include <QPixmapCache>
#include <QWidget>
#include <QWindow>

OrvexApplication::OrvexApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Item images are rendered from icons at 320 px and kept by the image cache: Qt's pixmap
    // cache would hold a second copy of each (400 KB apiece) for the whole session. Menu
    // icons and style parts are small and still fit.
    QPixmapCache::setCacheLimit(kPixmapCacheLimitKb);
}

const char* OrvexApplication::editingActionForKey(const QKeyEvent& event)
{
    // The keypad flag says where the key sits, not what the user held down.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::ControlModifier)
        return nullptr;
    switch (event.key()) {
    case Qt::Key_X:
        return "cut()";
    case Qt::Key_C:
        return "copy()";
    case Qt::Key_V:
        return "paste()";
    case Qt::Key_A:
        return "selectAll()";
    default:
        return nullptr;
    }
}

OrvexApplication::WindowCommand OrvexApplication::windowCommandForKey(const QKeyEvent& event)
{
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return WindowCommand::None;
    switch (event.key()) {
    case Qt::Key_W:
        return WindowCommand::Close;
    case Qt::Key_Q:
        return WindowCommand::Quit;
    default:
        return WindowCommand::None;
    }
}

void OrvexApplication::performWindowCommand(WindowCommand command, QWidget* widget)
{
    if (command == WindowCommand::Quit) {
        QCoreApplication::quit();
        return;
    }
    // Only windows the user sees as windows close; the ring and popovers go their own ways.
    QWidget* window = widget ? widget->window() : nullptr;
    if (command == WindowCommand::Close && window
        && (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog))
        window->close();
}

QWidget* OrvexApplication::firstWidgetWithAction(const char* action, QWidget* start)
{
    for (QWidget* w = start; w; w = w->parentWidget()) {
        if (w->metaObject()->indexOfMethod(action) >= 0)
            return w;
    }
    return nullptr;
}

bool OrvexApplication::sendEditingAction(const char* action, QWidget* start)
{
    QWidget* handler = firstWidgetWithAction(action, start);
    if (!handler)
        return false;
    const QByteArray name(action, qsizetype(qstrlen(action)) - 2); // without "()"
    return QMetaObject::invokeMethod(handler, name.constData(), Qt::DirectConnection);
}

QWidget* OrvexApplication::responderFor(QObject* receiver)
{
    if (receiver->isWidgetType())
        return static_cast<QWidget*>(receiver);
    if (receiver->isWindowType())
        return focusWidget();
    return nullptr;
}

bool OrvexApplication::notify(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && receiver) {
        const char* action = editingActionForKey(*static_cast<QKeyEvent*>(event));
        QWidget* start = action ? responderFor(receiver) : nullptr;
        if (start) {
            if (type == QEvent::ShortcutOverride) {
                // Claim the key from window shortcuts so that the key press reaches us.
                if (firstWidgetWithAction(action, start)) {
                    event->accept();
                    return true;
                }
            } else if (sendEditingAction(action, start)) {
                event->accept();
                return true;
            }
        }
    }
    if (type == QEvent::KeyPress && receiver && receiver->isWidgetType()) {
        const WindowCommand command = windowCommandForKey(*static_cast<QKeyEvent*>(event));
        if (command != WindowCommand::None) {
            const bool result = QApplication::notify(receiver, event);
            if (event->isAccepted())
                return result;
            performWindowCommand(command, static_cast<QWidget*>(receiver));
            return true;
        }
    }
    return QApplication::notify(receiver, event);
}
