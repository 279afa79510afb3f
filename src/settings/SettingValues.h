#pragma once

// What the numbers stored under the settings' keys mean. The stored integers are part of the
// preferences file and never change; AppSettings reads anything else as the default.

// "gestureSettings": the pointer trigger that shows the ring besides the shortcut.
enum class GestureSetting : int {
    ShortcutOnly = -1,
    ThreeFingersResting = 1,
    ThreeFingersSpreading = 2,
    FourFingersSpreading = 3,
    FourFingersResting = 4,
    PointerCircle = 5,
    MiddleButton = 6,
    BackButton = 7,
    ForwardButton = 8,
};

// "menuSizeSettings": the side of the ring window.
enum class MenuSize : int { Small = 1, Medium = 2, Large = 3, ExtraLarge = 4 };

// "menuPositionSettings": where the ring is shown.
enum class MenuPosition : int { AroundPointer = 1, ScreenCentre = 2 };

// "titleDisplay": which cells show their titles.
enum class TitleDisplay : int { HoveredItem = 0, AllItems = 1 };

// "runningAppsStyle": how the running applications follow the items.
enum class RunningAppsStyle : int { Hidden = 1, Grey = 2, Colour = 3 };

// "swiftMode": items open as soon as the pointer enters them.
enum class SwiftModeSetting : int { Off = 0, AllItems = 1, RunningAppsOnly = 2 };
