#pragma once

#include <QtGlobal>

#include <functional>

// Quits another application for orvex's "Quit Application": asks each of its windows to close
// (the application may ask to save first), and only a process without windows that orvex
// names an application the user asked to quit gets SIGTERM. Never SIGKILL, never a process of
// another user, PID 1, the toolkit, orvex, nor what the desktop runs on: the window manager,
// panels and the session's own processes.
class ProcessTerminator
{
public:
    enum class Outcome { Refused, WindowsAsked, Signalled, Failed };

    // orvexProcessId answers the running orvex's PID (0 when none runs), asked at each request.
    explicit ProcessTerminator(std::function<qint64()> orvexProcessId);

    // application: orvex names the process an application the user asked to quit.
    Outcome terminate(qint64 pid, bool application);

    // Whether the process exists and its real owner is the user running the toolkit.
    static bool isOwnProcess(qint64 pid);
    // A session leader (a login shell, the session script) or a process of the session's
    // core by its name: ending one ends or breaks the session.
    static bool isSessionCore(qint64 pid);

private:
    std::function<qint64()> m_orvexProcessId;
};
