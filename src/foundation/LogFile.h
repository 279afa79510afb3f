#pragma once

#include <QString>

// A program's log in a file of its own, since the program runs in the background with no
// terminal, started by the desktop or by whichever program opened its URL. Also written to
// stderr when that is a terminal. At start a log past a megabyte is moved aside to
// "<name>.old". Lines read "<time> <program>[<pid>] <message>".
class LogFile
{
public:
    // $XDG_STATE_HOME/orvex/<fileName>, by default ~/.local/state/orvex/<fileName>.
    static QString defaultPath(const QString& fileName);

    // Sends every message of the process to the file from now on.
    static void install(const QString& path, const QString& program);
    // As install(), and what this process starts from now on writes neither into the log nor
    // into this process's stderr: both output streams are pointed at /dev/null, while the log
    // keeps a private copy of stderr when that is a terminal.
    static void installAndSilenceChildren(const QString& path, const QString& program);
};
