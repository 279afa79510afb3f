#pragma once

#include "messaging/KTRemoteAction.h"
#include "messaging/TerminateConfirmation.h"

#include <QObject>

#include <functional>
#include <optional>

class KTSchemeCommunicationCenter;

// The toolkit's side of the companion protocol, over the channel: answers "version", runs a
// script of "executeApplescript" only once orvex confirmed it ("verifyApplescript", answered
// by "verifyApplescriptResult" with the digest under the second salt), quits an application
// on "terminate" with a "processId" only once orvex confirmed that too (TerminateConfirmation),
// and asks the toolkit to quit on "terminate" alone when the orvex it serves sent it.
class CompanionProtocol : public QObject
{
    Q_OBJECT
public:
    static const QString kVersion;

    // number is the script's running number in the log.
    using ScriptRun = std::function<void(int number, const QString& script)>;
    // application: orvex names it an application the user asked to quit.
    using ProcessQuit = std::function<void(qint64 pid, bool application)>;
    // Whether the message being handled comes from the orvex the toolkit serves.
    using SenderCheck = std::function<bool()>;

    CompanionProtocol(KTSchemeCommunicationCenter& channel, ScriptRun runScript,
        ProcessQuit quitProcess, SenderCheck fromOwningOrvex, QObject* parent = nullptr);
    ~CompanionProtocol() override;

    // Scripts and quits asked about and not yet confirmed or refused.
    int pendingVerifications() const { return m_pending; }

Q_SIGNALS:
    void quitRequested();

private:
    std::optional<KTRemoteAction> version(const KTRemoteAction& action);
    std::optional<KTRemoteAction> executeShellScript(const KTRemoteAction& action);
    std::optional<KTRemoteAction> terminate(const KTRemoteAction& action);
    void confirmationArrived(int number, const QString& script, const KTRemoteAction* reply);
    void quitConfirmationArrived(
        int number, const TerminateConfirmation::Request& request, const KTRemoteAction* reply);

    KTSchemeCommunicationCenter& m_channel;
    ScriptRun m_runScript;
    ProcessQuit m_quitProcess;
    SenderCheck m_fromOwningOrvex;
    int m_lastNumber = 0;
    int m_lastQuitNumber = 0;
    int m_pending = 0;
};
