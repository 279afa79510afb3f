#include "app/PlatformServices.h"

// Each Linux service adds its include and its install line here.
#include "platform/linux/AutostartLoginItems.h"
#include "platform/linux/FileBookmarks.h"
#include "platform/linux/GioLaunchServices.h"
#include "platform/linux/GioUrlSchemes.h"
#include "platform/linux/InputDeviceAccessibility.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/PlistPreferences.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/X11KeyboardFocus.h"
#include "platform/linux/X11MouseButtonState.h"

PlatformServices::PlatformServices()
{
    // Order matters: a service may use those installed before it.
    install<Preferences>(std::make_unique<PlistPreferences>());
    install<Screens>(std::make_unique<QtScreens>());
    install<LoginItems>(std::make_unique<AutostartLoginItems>());
    install<Accessibility>(std::make_unique<InputDeviceAccessibility>());
    install<UrlSchemes>(std::make_unique<GioUrlSchemes>());
    install<MouseButtonState>(std::make_unique<X11MouseButtonState>());
    install<KeyboardFocus>(std::make_unique<X11KeyboardFocus>());
    install<Bookmarks>(std::make_unique<FileBookmarks>());
    install<LaunchServices>(std::make_unique<GioLaunchServices>());
    install<Workspace>(std::make_unique<LinuxWorkspace>());
    // InputMonitor, HotKeyRegistrar, ... go here.
}

PlatformServices::~PlatformServices()
{
    // The last installed may use the earlier ones until it is gone.
    while (!m_installed.empty())
        m_installed.pop_back();
}
