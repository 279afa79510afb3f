/*
 * Maps a device-pixel point to a device-independent one: it picks the screen whose device-pixel
 * frame is nearest and undoes that screen's scaling around its top-left corner. The overload
 * without a list asks Qt for its screens on each call, so no screen data is kept between calls.
 */
#include "platform/linux/DevicePixelMapping.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <limits>

namespace {

QRectF devicePixelFrame(const DevicePixelMapping::Screen& screen)
{
    const QRectF frame(screen.geometry);
    return { frame.topLeft(), frame.size() * screen.devicePixelRatio };
}

qreal distanceSquared(const QRectF& frame, QPointF p)
{
    const qreal dx = p.x() < frame.left() ? frame.left() - p.x()
        : p.x() >= frame.right()          ? p.x() - frame.right()
                                          : 0.0;
    const qreal dy = p.y() < frame.top() ? frame.top() - p.y()
        : p.y() >= frame.bottom()        ? p.y() - frame.bottom()
                                         : 0.0;
    return dx * dx + dy * dy;
}

} // namespace

QPoint DevicePixelMapping::toLogical(QPoint devicePixels, const QList<Screen>& screens)
{
    const Screen* nearest = nullptr;
    qreal best = std::numeric_limits<qreal>::max();
    for (const Screen& screen : screens) {
        const qreal d = distanceSquared(devicePixelFrame(screen), devicePixels);
        // With equal distances the earlier screen in the list wins.
        if (d < best) {
            best = d;
            nearest = &screen;
        }
    }
    if (!nearest || nearest->devicePixelRatio <= 0)
        return devicePixels;
    const QPointF origin = nearest->geometry.topLeft();
    // For a screen at (1920, 0) with ratio 2, the point (2021, 11) gives (1970.5, 5.5), floored to
    // (1970, 5). Floor also rounds negative coordinates downwards, where a plain cast would round
    // them towards zero.
    const QPointF logical = origin + (QPointF(devicePixels) - origin) / nearest->devicePixelRatio;
    return { int(std::floor(logical.x())), int(std::floor(logical.y())) };
}

QPoint DevicePixelMapping::toLogical(QPoint devicePixels)
{
    return toLogical(devicePixels, currentScreens());
}

QList<DevicePixelMapping::Screen> DevicePixelMapping::currentScreens()
{
    QList<Screen> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append({ screen->geometry(), screen->devicePixelRatio() });
    return screens;
}
