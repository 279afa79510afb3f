#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

// Quits another application for orvex's "Quit Application": asks each of its windows to close
// (through the window manager, else the application itself; the application may ask to save
// first), looks whether it went and asks what is left directly, and only a process without windows
// that orvex names an application the user asked to quit gets SIGTERM. Never SIGKILL, never a
// process of another user, PID 1, the toolkit, orvex, nor what the desktop runs on: the window
// manager, panels and the session's own processes.
class ProcessTerminator
{
public:
    enum class Outcome { Refused, WindowsAsked, Signalled, Failed };

    // orvexProcessId answers the running orvex's PID (0 when none runs), asked at each request.
    explicit ProcessTerminator(std::function<qint64()> orvexProcessId);
    ~ProcessTerminator();

    // After asking, whether the process went is looked at again: first to ask what windows
    // are left directly, then to log that it still runs.
    static constexpr std::chrono::milliseconds kDirectAskAfter = std::chrono::seconds(2);
    static constexpr std::chrono::milliseconds kGiveUpAfter = std::chrono::seconds(10);

    // application: orvex names the process an application the user asked to quit.
    Outcome terminate(qint64 pid, bool application);

    // Whether the process exists and its real owner is the user running the toolkit.
    static bool isOwnProcess(qint64 pid);
    // A session leader (a login shell, the session script) or a process of the session's
    // core by its name: ending one ends or breaks the session.
    static bool isSessionCore(qint64 pid);
    // Gone, or a zombie its parent has not reaped yet.
    static bool hasEnded(qint64 pid);

private:
    void followUp(qint64 pid, bool managed);

    std::function<qint64()> m_orvexProcessId;
    // The follow-ups' timers go with the terminator.
    std::unique_ptr<QObject> m_followUps;
};
