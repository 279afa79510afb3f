#pragma once

#include <QList>
#include <QPointF>

// One finger on a touchpad: who it is while it stays down, and where it is, each coordinate
// normalised to 0..1 over the pad with y growing upwards.
struct Touch
{
    qint64 identity = 0;
    QPointF normalizedPosition;

    friend bool operator==(const Touch&, const Touch&) = default;
};

using TouchList = QList<Touch>;
