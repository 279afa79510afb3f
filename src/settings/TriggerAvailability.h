#pragma once

#include "settings/SettingValues.h"

#include <QString>

// Whether the triggers can work on this desktop, and why not, in words the settings window
// shows beside the trigger pop-up: touchpad gestures need a touchpad the user may read; in a
// Wayland session Orvex hears the pointer only over X11 windows, and the keyboard too unless
// the desktop bound the shortcut, so the window says which command to bind and how.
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
    // The pointer circle and the extra mouse buttons: they need the pointer over every window.
    static bool needsGlobalPointer(GestureSetting gestureSetting);

    // Told apart by XDG_CURRENT_DESKTOP, to say how to bind a key there.
    enum class Desktop { Sway, Hyprland, Gnome, Kde, Other };
    static Desktop currentDesktop();
    // How to bind `orvex --show-ring` in this desktop's own terms.
    static QString commandToBind();
};
