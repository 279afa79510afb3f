#pragma once

#include "platform/LoginItems.h"
#include "platform/linux/AutostartLoginItems.h"
#include "platform/linux/FileBookmarks.h"
#include "platform/linux/FreedesktopNotices.h"
#include "platform/linux/GioLaunchServices.h"
#include "platform/linux/GioLauncherTrust.h"
#include "platform/linux/GioUrlSchemes.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/PlistPreferences.h"
#include "platform/linux/X11ClientList.h"
#include "platform/linux/XcbConnection.h"

// The autostart entry is orvex's to write, never a probe's.
struct ProbeLoginItems : LoginItems
{
    bool setLaunchAtLogin(bool) override { return true; }
    bool launchesAtLogin() const override { return AutostartLoginItems().launchesAtLogin(); }
    QString buildTreeProgram() const override { return {}; }
};

// The real Linux services the item side and its settings need, installed for a probe's lifetime.
// Make it after the application name is set: the preferences path depends on it.
struct ProbeItemServices
{
    ProbeItemServices()
    {
        Preferences::setInstance(&preferences);
        Workspace::setInstance(&workspace);
        Bookmarks::setInstance(&bookmarks);
        LaunchServices::setInstance(&launchServices);
        LauncherTrust::setInstance(&launcherTrust);
        UrlSchemes::setInstance(&urlSchemes);
        LoginItems::setInstance(&loginItems);
        UserNotices::setInstance(&notices);
    }
    ProbeItemServices(const ProbeItemServices&) = delete;
    ProbeItemServices& operator=(const ProbeItemServices&) = delete;

    PlistPreferences preferences;
    XcbConnection clientListConnection;
    X11ClientList clients { &clientListConnection };
    LinuxWorkspace workspace { &clients };
    FileBookmarks bookmarks;
    GioLaunchServices launchServices;
    GioLauncherTrust launcherTrust;
    GioUrlSchemes urlSchemes;
    ProbeLoginItems loginItems;
    FreedesktopNotices notices { nullptr };
};
