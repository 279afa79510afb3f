#pragma once

#include "platform/PlatformService.h"

#include <QList>
#include <QObject>
#include <QString>

// The top-level windows the compositor itself lists, of applications that draw on it
// directly rather than through X11: what a Wayland session shows beside the X11 clients.
// Where the session offers no such list (X11, or a compositor without one) the list is empty
// and isAvailable() is false, with the reason for the settings window's notice.
class NativeWindows : public QObject, public PlatformService<NativeWindows>
{
    Q_OBJECT
public:
    struct Window
    {
        quint64 id = 0; // ours, never reused while the program runs
        QString appId; // the application's own name, usually its desktop id without ".desktop"
        QString title;
        bool activated = false;
    };

    using QObject::QObject;

    virtual bool isAvailable() const = 0;
    // Why there is no list; empty while there is one.
    virtual QString unavailableReason() const = 0;
    // In the order the compositor first named them.
    virtual QList<Window> windows() const = 0;
    // Both answer false when the window has gone or the request could not be sent.
    virtual bool activate(quint64 id) = 0;
    // Asks the application to close the window as its close button would: it may ask to save
    // first, and nothing is killed.
    virtual bool close(quint64 id) = 0;

Q_SIGNALS:
    void windowsChanged();
    void availabilityChanged(bool available);
};
