#include "toolkit/CompanionProtocol.h"

#include "foundation/Log.h"
#include "foundation/StoredNames.h"
#include "messaging/CompanionSettings.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "messaging/StringDigest.h"
#include "messaging/TerminateConfirmation.h"

#include <QPointer>

const QString CompanionProtocol::kVersion = QStringLiteral("1.0");

CompanionProtocol::CompanionProtocol(KTSchemeCommunicationCenter& channel, ScriptRun runScript,
    ProcessQuit quitProcess, SenderCheck fromOwningOrvex, QObject* parent)
    : QObject(parent)
    , m_channel(channel)
    , m_runScript(std::move(runScript))
    , m_quitProcess(std::move(quitProcess))
    , m_fromOwningOrvex(std::move(fromOwningOrvex))
{
    m_channel.addObserver(
        this, [this](const KTRemoteAction& a) { return version(a); }, QStringLiteral("version"));
    m_channel.addObserver(
        this, [this](const KTRemoteAction& a) { return executeShellScript(a); },
        StoredNames::kExecuteShellScriptAction);
    m_channel.addObserver(
        this, [this](const KTRemoteAction& a) { return terminate(a); },
        QStringLiteral("terminate"));
}

CompanionProtocol::~CompanionProtocol()
{
    // The handlers capture a raw this, so they must be gone before the object is.
    m_channel.removeObserver(this);
}

std::optional<KTRemoteAction> CompanionProtocol::version(const KTRemoteAction&)
{
    KTRemoteAction reply(QStringLiteral("version"));
    reply.setValue(kVersion, QStringLiteral("version"));
    return reply;
}

std::optional<KTRemoteAction> CompanionProtocol::executeShellScript(const KTRemoteAction& action)
{
    const QString script = action.stringForParameter(QStringLiteral("script"));
    const int number = ++m_lastNumber;
    if (script.isEmpty()) {
        ORVEX_WARN() << "script" << number << "refused: the message carries no script";
        return std::nullopt;
    }
    // Any local program can send this message: only orvex's confirmation makes it run.
    ORVEX_LOG() << "script" << number << "received (" << script.size()
                << "characters): asking orvex to confirm it";
    KTRemoteAction question(StoredNames::kVerifyShellScriptAction);
    question.setValue(StringDigest::md5WithSalt(script, CompanionSettings::requestSalt()),
        QStringLiteral("hash"));
    ++m_pending;
    QPointer<CompanionProtocol> self(this);
    m_channel.sendAction(question, [self, number, script](const KTRemoteAction* reply) {
        if (self)
            self->confirmationArrived(number, script, reply);
    });
    return std::nullopt;
}

void CompanionProtocol::confirmationArrived(
    int number, const QString& script, const KTRemoteAction* reply)
{
    --m_pending;
    if (!reply) {
        ORVEX_WARN() << "script" << number << "refused: orvex did not confirm it";
        return;
    }
    const QString expected = StringDigest::md5WithSalt(script, CompanionSettings::replySalt());
    if (reply->name() != StoredNames::kVerifyShellScriptResultAction
        || reply->stringForParameter(QStringLiteral("result")) != expected) {
        ORVEX_WARN() << "script" << number << "refused: the confirmation does not match";
        return;
    }
    ORVEX_LOG() << "script" << number << "confirmed by orvex";
    if (m_runScript)
        m_runScript(number, script);
}

std::optional<KTRemoteAction> CompanionProtocol::terminate(const KTRemoteAction& action)
{
    if (!action.valueForParameter(QStringLiteral("processId")).isValid()) {
        // Any local program can send this: only the orvex the toolkit serves ends it.
        if (!m_fromOwningOrvex || !m_fromOwningOrvex()) {
            ORVEX_WARN() << "not quitting the toolkit: the request does not come from orvex";
            return std::nullopt;
        }
        ORVEX_LOG() << "orvex asked the toolkit to quit";
        Q_EMIT quitRequested();
        return std::nullopt;
    }
    const std::optional<TerminateConfirmation::Request> request
        = TerminateConfirmation::requestOf(action);
    if (!request) {
        ORVEX_WARN() << "not quitting a process: the process id is not a number";
        return std::nullopt;
    }
    const int number = ++m_lastQuitNumber;
    ORVEX_LOG() << "quit" << number << "of process" << request->processId
                << "received: asking orvex to confirm it";
    ++m_pending;
    QPointer<CompanionProtocol> self(this);
    m_channel.sendAction(TerminateConfirmation::question(*request),
        [self, number, request = *request](const KTRemoteAction* reply) {
            if (self)
                self->quitConfirmationArrived(number, request, reply);
        });
    return std::nullopt;
}

void CompanionProtocol::quitConfirmationArrived(
    int number, const TerminateConfirmation::Request& request, const KTRemoteAction* reply)
{
    --m_pending;
    if (!reply) {
        ORVEX_WARN() << "quit" << number << "refused: orvex did not confirm it";
        return;
    }
    if (!TerminateConfirmation::confirms(reply, request)) {
        ORVEX_WARN() << "quit" << number << "refused: the confirmation does not match";
        return;
    }
    ORVEX_LOG() << "quit" << number << "confirmed by orvex";
    if (m_quitProcess)
        m_quitProcess(request.processId, request.application);
}
