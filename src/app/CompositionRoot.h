#pragma once

// Builds the program in dependency order and runs it: the application object, the single
// instance check, the platform services, the desktop entry, the delegate and the event loop.
class CompositionRoot
{
public:
    static int run(int argc, char** argv);
};
