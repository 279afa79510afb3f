#pragma once

class HelpClipPlugin;

// Finds and loads the help-clip plugin once: beside the installed program
// (<prefix>/lib/orvex/plugins/orvex-helpclip.so), else where the build put it. Null, with a warning
// in the log, when it cannot be loaded.
class HelpClipPluginLoader
{
public:
    static HelpClipPlugin* plugin();
};
