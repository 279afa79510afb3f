#pragma once

#include "settings/SettingValues.h"

#include <QString>

// Whether the triggers can work on this desktop, and why not, in words the settings window
// shows beside the trigger pop-up: touchpad gestures need a touchpad the user may read, and
// in a Wayland session Orvex hears the keyboard and pointer only over X11 windows.
class TriggerAvailability
{
public:
    // Empty when nothing keeps the pointer trigger of this gesture setting from working.
    static QString problemWithGesture(GestureSetting gestureSetting);
    // Whether a global shortcut is grabbed now, so that it shows the ring.
    static bool shortcutWorks();
    // The notice for the settings window: empty when something shows the ring as chosen.
    static QString notice(GestureSetting gestureSetting);

    static bool isWaylandSession();
    static bool isTouchpadGesture(GestureSetting gestureSetting);
};
