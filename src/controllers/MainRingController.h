#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>

// What the application delegate needs of the main ring controller. Positions and frames
// are global Qt coordinates (origin top left of the virtual desktop, y downwards).
class MainRingController : public QObject
{
    Q_OBJECT
public:
    ~MainRingController() override = default;

    // Shows the ring centred on the point, or moves an already visible ring there.
    virtual void showWindowAtScreenPosition(QPointF position) = 0;
    virtual void hideWindow(bool reactivatePrevious) = 0;
    // force also closes an open collection ring.
    virtual void hideWindow(bool reactivate, bool force) = 0;
    virtual bool windowVisible() const = 0;
    // Whether the pointer is over the ring, an open collection ring or a shown folder popover.
    virtual bool mouseHoveringOverMenu() const = 0;
    virtual QRectF windowFrame() const = 0;

Q_SIGNALS:
    // The fade-out has finished, from the event loop; the application delegate then drops
    // the controller, so the next showing starts from a fresh one.
    void didDisappear();
};

// Makes a fresh main ring controller; the composition root gives the real one, tests a fake.
using MainRingControllerFactory = std::function<std::unique_ptr<MainRingController>()>;
