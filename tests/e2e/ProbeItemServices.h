#pragma once

#include "platform/linux/FileBookmarks.h"
#include "platform/linux/GioLaunchServices.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/PlistPreferences.h"

// The real Linux services the item side needs, installed for a probe's lifetime. Make it
// after the application name is set: the preferences path depends on it.
struct ProbeItemServices
{
    ProbeItemServices()
    {
        Preferences::setInstance(&preferences);
        Workspace::setInstance(&workspace);
        Bookmarks::setInstance(&bookmarks);
        LaunchServices::setInstance(&launchServices);
    }
    ProbeItemServices(const ProbeItemServices&) = delete;
    ProbeItemServices& operator=(const ProbeItemServices&) = delete;

    PlistPreferences preferences;
    LinuxWorkspace workspace;
    FileBookmarks bookmarks;
    GioLaunchServices launchServices;
};
