#pragma once

#include <QString>
#include <QtGlobal>

// What items ask of the companion application: quitting a process and running a script.
// Both do nothing when the companion cannot be reached.
class CompanionRequests
{
public:
    // False when the companion cannot be reached: nothing was sent.
    static bool terminate(qint64 processIdentifier);
    static void executeShellScript(const QString& script);
};
