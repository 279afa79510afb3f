#pragma once

// Builds the toolkit and runs it: its log, the single instance check, the services it uses
// (orvex's preferences, the hand-off to orvex, the desktop's windows), the channel with the
// companion protocol, and the event loop. The toolkit runs only while orvex does.
class ToolkitCompositionRoot
{
public:
    static int run(int argc, char** argv);
};
