#pragma once

#include "FakeAccessibility.h"
#include "FakeHotKeyRegistrar.h"
#include "FakeInputMonitor.h"
#include "FakeLoginItems.h"
#include "FakePreferences.h"
#include "FakeScreens.h"

// Installs the fake platform services for the lifetime of a test object.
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
    }
    ~FakePlatform()
    {
        Preferences::setInstance(nullptr);
        LoginItems::setInstance(nullptr);
        InputMonitor::setInstance(nullptr);
        HotKeyRegistrar::setInstance(nullptr);
        Screens::setInstance(nullptr);
        Accessibility::setInstance(nullptr);
    }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    FakePreferences preferences;
    FakeLoginItems loginItems;
    FakeInputMonitor inputMonitor;
    FakeHotKeyRegistrar hotKeyRegistrar;
    FakeScreens screens;
    FakeAccessibility accessibility;
};
