#pragma once

#include "FakeAccessibility.h"
#include "FakeBookmarks.h"
#include "FakeCompositorWatch.h"
#include "FakeDesktopShortcuts.h"
#include "FakeHotKeyRegistrar.h"
#include "FakeInputMonitor.h"
#include "FakeKeyboardFocus.h"
#include "FakeLaunchServices.h"
#include "FakeLauncherTrust.h"
#include "FakeLoginItems.h"
#include "FakeMouseButtonState.h"
#include "FakePreferences.h"
#include "FakeScreens.h"
#include "FakeUrlSchemes.h"
#include "FakeUserNotices.h"
#include "FakeWindowMapping.h"
#include "FakeWindowShape.h"
#include "FakeWorkspace.h"
#include "platform/NoOverlaySurfaces.h"

// Installs every fake platform service for the lifetime of a test object. A test that
// needs another implementation of one installs it over this and puts this one back.
class FakePlatform
{
public:
    FakePlatform()
    {
        Preferences::setInstance(&preferences);
        LoginItems::setInstance(&loginItems);
        InputMonitor::setInstance(&inputMonitor);
        HotKeyRegistrar::setInstance(&hotKeyRegistrar);
        Screens::setInstance(&screens);
        Accessibility::setInstance(&accessibility);
        CompositorWatch::setInstance(&compositorWatch);
        WindowShape::setInstance(&windowShape);
        Workspace::setInstance(&workspace);
        Bookmarks::setInstance(&bookmarks);
        LaunchServices::setInstance(&launchServices);
        LauncherTrust::setInstance(&launcherTrust);
        KeyboardFocus::setInstance(&keyboardFocus);
        MouseButtonState::setInstance(&mouseButtons);
        UrlSchemes::setInstance(&urlSchemes);
        WindowMapping::setInstance(&windowMapping);
        UserNotices::setInstance(&userNotices);
        DesktopShortcuts::setInstance(&desktopShortcuts);
        OverlaySurfaces::setInstance(&overlaySurfaces);
    }
    ~FakePlatform()
    {
        Preferences::setInstance(nullptr);
        LoginItems::setInstance(nullptr);
        InputMonitor::setInstance(nullptr);
        HotKeyRegistrar::setInstance(nullptr);
        Screens::setInstance(nullptr);
        Accessibility::setInstance(nullptr);
        CompositorWatch::setInstance(nullptr);
        WindowShape::setInstance(nullptr);
        Workspace::setInstance(nullptr);
        Bookmarks::setInstance(nullptr);
        LaunchServices::setInstance(nullptr);
        LauncherTrust::setInstance(nullptr);
        KeyboardFocus::setInstance(nullptr);
        MouseButtonState::setInstance(nullptr);
        UrlSchemes::setInstance(nullptr);
        WindowMapping::setInstance(nullptr);
        UserNotices::setInstance(nullptr);
        DesktopShortcuts::setInstance(nullptr);
        OverlaySurfaces::setInstance(nullptr);
    }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    FakePreferences preferences;
    FakeLoginItems loginItems;
    FakeInputMonitor inputMonitor;
    FakeHotKeyRegistrar hotKeyRegistrar;
    FakeScreens screens;
    FakeAccessibility accessibility;
    FakeCompositorWatch compositorWatch;
    FakeWindowShape windowShape;
    FakeWorkspace workspace;
    FakeBookmarks bookmarks;
    FakeLaunchServices launchServices;
    FakeLauncherTrust launcherTrust;
    FakeKeyboardFocus keyboardFocus;
    FakeMouseButtonState mouseButtons;
    FakeUrlSchemes urlSchemes;
    FakeWindowMapping windowMapping;
    FakeUserNotices userNotices;
    FakeDesktopShortcuts desktopShortcuts;
    NoOverlaySurfaces overlaySurfaces { QStringLiteral(
        "unit tests show windows the toolkit's way") };
};
