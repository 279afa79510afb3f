/*
 * Asks QGuiApplication for the screen geometry on every call and keeps nothing, so a changed
 * layout shows at the next call.
 */
#include "platform/linux/QtScreens.h"

#include <QGuiApplication>
#include <QScreen>

QList<QRect> QtScreens::frames() const
{
    QList<QRect> result;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        result.append(screen->geometry());
    return result;
}

QRect QtScreens::mainFrame() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the frame is empty.
    return screen ? screen->geometry() : QRect();
}
