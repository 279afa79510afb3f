#pragma once

#include "FakeLoginItems.h"
#include "FakePreferences.h"

// Installs the fake platform services for the lifetime of a test object.
class FakePlatform
{
public:
    FakePlatform()
    {
        Preferences::setInstance(&preferences);
        LoginItems::setInstance(&loginItems);
    }
    ~FakePlatform()
    {
        Preferences::setInstance(nullptr);
        LoginItems::setInstance(nullptr);
    }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    FakePreferences preferences;
    FakeLoginItems loginItems;
};
