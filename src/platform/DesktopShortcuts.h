#pragma once

#include "platform/PlatformService.h"

#include <QObject>
#include <QString>

// The desktop's own global shortcuts, where a Wayland session's desktop offers them: the
// recorded shortcut bound there shows the ring over every window, native ones included.
class DesktopShortcuts : public QObject, public PlatformService<DesktopShortcuts>
{
    Q_OBJECT
public:
    enum class State {
        NotOffered, // an X11 session, or a desktop without them
        Binding, // asked; the desktop may be asking the user
        Bound,
        Refused, // the desktop bound nothing; why is in the log
    };

    using QObject::QObject;

    virtual State state() const = 0;
    // What the desktop says the shortcut is bound to, when it said (its own words).
    virtual QString triggerDescription() const = 0;

Q_SIGNALS:
    // The desktop's shortcut was pressed.
    void activated();
    void stateChanged();
};
