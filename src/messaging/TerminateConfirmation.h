#pragma once

#include "messaging/KTRemoteAction.h"

#include <QString>

#include <optional>

class QuitRequestLedger;

// How the toolkit makes sure a "terminate" naming a process comes from orvex: it asks back
// with "verifyTerminate" (the process id, whether it is an application the user asked to quit,
// and the digest of both under the first salt) and quits the process only on a
// "verifyTerminateResult" whose "result" is their digest under the second salt. Orvex answers
// only for a quit it sent itself in the last seconds, once per send.
class TerminateConfirmation
{
public:
    struct Request
    {
        qint64 processId = 0;
        // Orvex names the application the user chose "Quit Application" on.
        bool application = false;
    };

    static const QString kQuestionName;
    static const QString kAnswerName;

    // The "terminate" orvex sends for a process the user asked to quit.
    static KTRemoteAction terminate(qint64 processId);
    // A "terminate" (or its question) read back; nothing when it names no process by a
    // positive decimal number.
    static std::optional<Request> requestOf(const KTRemoteAction& action);

    // The toolkit's side.
    static KTRemoteAction question(const Request& request);
    static bool confirms(const KTRemoteAction* reply, const Request& request);

    // Orvex's side: the answer to a question, when ledger holds the send it asks about.
    static std::optional<KTRemoteAction> answer(
        const KTRemoteAction& question, QuitRequestLedger& ledger, qint64 nowMs);

private:
    // What the digests are taken of.
    static QString subject(const Request& request);
};
