#pragma once

#include <QtGlobal>

#include <functional>

// Quits another application for orvex's "Quit Application": asks each of its windows to close
// (the application may ask to save first), and only a process without windows gets SIGTERM.
// Never SIGKILL, never a process of another user, PID 1, the toolkit or orvex itself.
class ProcessTerminator
{
public:
    enum class Outcome { Refused, WindowsAsked, Signalled, Failed };

    // orvexProcessId answers the running orvex's PID (0 when none runs), asked at each request.
    explicit ProcessTerminator(std::function<qint64()> orvexProcessId);

    Outcome terminate(qint64 pid);

    // Whether the process exists and its real owner is the user running the toolkit.
    static bool isOwnProcess(qint64 pid);

private:
    std::function<qint64()> m_orvexProcessId;
};
