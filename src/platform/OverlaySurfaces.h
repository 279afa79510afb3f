#pragma once

#include "platform/PlatformService.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

// Shows a top-level widget on a surface of the compositor's own, above every window of every
// application and holding the keyboard while shown, where the toolkit's windows cannot be
// (a Wayland session, whose toolkit windows run on XWayland). The service paints the widget
// and hands it the pointer and the keyboard as Qt events; to the toolkit the widget is shown
// but never on the display. Where the session offers no such surface, isAvailable() is false
// and windows are shown the toolkit's way.
//
// The compositor tells where the pointer is only once the surface is there: the first frame
// of a showing is transparent, and the widget is moved to be centred on the pointer (kept on
// its output) before it is first painted.
class OverlaySurfaces : public QObject, public PlatformService<OverlaySurfaces>
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isAvailable() const = 0;
    // Why not, while isAvailable() is false.
    virtual QString unavailableReason() const = 0;

    // The widget must stay alive until hidden; showing it again while shown places it anew
    // round the pointer.
    virtual void show(QWidget* window) = 0;
    virtual void hide(QWidget* window) = 0;
    virtual bool isShown(const QWidget* window) const = 0;
    // The whole widget's opacity, for fades.
    virtual void setOpacity(QWidget* window, double opacity) = 0;
    // Where the pointer is on the desktop while it is over a shown surface, which the
    // toolkit's own idea of it misses; empty otherwise.
    virtual std::optional<QPoint> pointerLocation() const = 0;

Q_SIGNALS:
    // The widget was moved to where the pointer is.
    void placed(QWidget* window);
    // The surface went away without hide() (the compositor withdrew it or is gone).
    void lost(QWidget* window);
    void availabilityChanged(bool available);
};
