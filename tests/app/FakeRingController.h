/*
 * Stands in for the ring window: it records show and hide calls and answers questions from plain
 * fields that tests set.
 */
#pragma once

#include "controllers/MainRingController.h"

#include <QList>

// Records what the delegate asks of the main ring controller; its answers are set by tests.
class FakeRingController : public MainRingController
{
public:
    // Counts living fakes across all tests, so a test can see when the delegate really destroys
    // one.
    FakeRingController() { ++alive; }
    ~FakeRingController() override { --alive; }
    static inline int alive = 0;

    struct Hide
    {
        bool reactivate;
        bool force;
        // Tells which overload was called, since force is false in both cases otherwise.
        bool forceGiven;
    };

    void showWindowAtScreenPosition(QPointF position) override
    {
        shows.append(position);
        visible = true;
        // Shown at 960,540, the default frame spans 760 to 1160 across and 340 to 740 down.
        frame.moveCenter(position);
    }
    void hideWindow(bool reactivatePrevious) override
    {
        // The ring stays visible: hiding is only recorded.
        hides.append({ reactivatePrevious, false, false });
    }
    void hideWindow(bool reactivate, bool force) override
    {
        hides.append({ reactivate, force, true });
    }
    bool windowVisible() const override { return visible; }
    bool mouseHoveringOverMenu() const override { return hovering; }
    QRectF windowFrame() const override { return frame; }

    bool visible = false;
    bool hovering = false;
    QRectF frame { 0, 0, 400, 400 };
    QList<QPointF> shows;
    QList<Hide> hides;
};
