#pragma once

#include <chrono>

// The toolkit's own setting, kept in orvex's preferences beside the salts it shares with
// orvex (CompanionSettings), read at every use.
class ToolkitSettings
{
public:
    // Seconds a script may run before it is ended; absent, not a positive number: ten minutes.
    static const char* const kScriptTimeLimitKey;

    static std::chrono::milliseconds scriptTimeLimit();
};
