#pragma once

#include <QString>

// The toolkit's log: a file of its own, since it runs in the background with no terminal,
// started by whichever program opened its URL. Also written to stderr when that is a
// terminal. At start a log past a megabyte is moved aside to "<name>.old".
class ToolkitLog
{
public:
    // $XDG_STATE_HOME/orvex/toolkit.log, by default ~/.local/state/orvex/toolkit.log.
    static QString defaultPath();

    // Sends every message of the process to the file from now on.
    static void install(const QString& path);
};
