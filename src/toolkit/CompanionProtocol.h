#pragma once

#include "messaging/KTRemoteAction.h"

#include <QObject>

#include <functional>
#include <optional>

class KTSchemeCommunicationCenter;

// The toolkit's side of the companion protocol, over the channel: answers "version", runs a
// script of "executeApplescript" only once orvex confirmed it ("verifyApplescript", answered
// by "verifyApplescriptResult" with the digest under the second salt), quits an application
// on "terminate" with a "processId", and asks the toolkit to quit on "terminate" alone.
class CompanionProtocol : public QObject
{
    Q_OBJECT
public:
    static const QString kVersion;

    using ScriptRun = std::function<void(const QString& script)>;
    using ProcessQuit = std::function<void(qint64 pid)>;

    CompanionProtocol(KTSchemeCommunicationCenter& channel, ScriptRun runScript,
        ProcessQuit quitProcess, QObject* parent = nullptr);
    ~CompanionProtocol() override;

    // Scripts asked about and not yet confirmed or refused.
    int pendingVerifications() const { return m_pending; }

Q_SIGNALS:
    void quitRequested();

private:
    std::optional<KTRemoteAction> version(const KTRemoteAction& action);
    std::optional<KTRemoteAction> executeShellScript(const KTRemoteAction& action);
    std::optional<KTRemoteAction> terminate(const KTRemoteAction& action);
    void confirmationArrived(int number, const QString& script, const KTRemoteAction* reply);

    KTSchemeCommunicationCenter& m_channel;
    ScriptRun m_runScript;
    ProcessQuit m_quitProcess;
    int m_lastNumber = 0;
    int m_pending = 0;
};
