#pragma once

#include "settings/SettingValues.h"

#include <QPointF>
#include <QRectF>

// Where the main ring goes: its side from the size setting, and the centre it is shown at.
class RingPlacement
{
public:
    // The side of the square ring window.
    static qreal ringSide(MenuSize menuSize);
    // The smaller side of a collection ring, shown over the main ring, for the same value.
    static qreal collectionRingSide(MenuSize menuSize);

    // Keeps a ring of the given side 10 points inside the main screen's full frame, but only
    // with one screen attached and swift mode off: with several screens, or when the ring
    // must open items under the pointer, it stays centred exactly on the point.
    static QPointF clampedCentre(QPointF point, qreal side, int screenCount,
        const QRectF& mainFrame, SwiftModeSetting swiftMode);

    // The window frame of a ring of the given side centred on the point.
    static QRectF frameAround(QPointF centre, qreal side);
    // The frame moved just enough to lie on the screen, unmoved when it does already; a frame
    // larger than the screen keeps its top left corner on it.
    static QRectF keptOnScreen(const QRectF& frame, const QRectF& screen);

    static constexpr qreal kScreenMargin = 10.0;
};
