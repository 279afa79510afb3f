#pragma once

#include "platform/WindowShape.h"

#include <QHash>
#include <QRect>

class QWindow;

// Records the round cut each window has on the display.
class FakeWindowShape : public WindowShape
{
public:
    bool canCut() const override { return cuts; }
    void setEllipse(QWindow* window, const QRect& bounds) override
    {
        ellipses[window] = bounds;
        ++calls;
    }
    void clear(QWindow* window) override
    {
        ellipses.remove(window);
        ++calls;
    }

    // False stands for a display without the shape extension.
    bool cuts = true;
    QHash<QWindow*, QRect> ellipses;
    int calls = 0;
};
