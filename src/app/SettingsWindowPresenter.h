#pragma once

#include <functional>
#include <memory>

// What the application delegate does with the settings window: the three steps that bring it
// up on the first launch and on a click on the tray icon.
class SettingsWindowPresenter
{
public:
    virtual ~SettingsWindowPresenter() = default;
    virtual void centerWindow() = 0;
    virtual void showWindow() = 0;
    virtual void bringToFront() = 0;
};

using SettingsWindowFactory = std::function<std::unique_ptr<SettingsWindowPresenter>()>;
