#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// X speaks device pixels (root coordinates of pointer queries, key presses and raw events);
// Qt's screens and window geometry are device-independent. Each screen keeps its top-left
// corner in both and scales what lies beyond it by its own device pixel ratio, which covers
// Xft.dpi, QT_SCALE_FACTOR and per-screen factors alike.
class DevicePixelMapping
{
public:
    struct Screen
    {
        QRect geometry; // device-independent, as QScreen::geometry()
        qreal devicePixelRatio = 1.0;
    };

    // The device-independent point of a device-pixel point. A point on no screen is scaled
    // by the screen nearest to it.
    static QPoint toLogical(QPoint devicePixels, const QList<Screen>& screens);
    // The same over Qt's screens as they are now.
    static QPoint toLogical(QPoint devicePixels);

    static QList<Screen> currentScreens();
};
