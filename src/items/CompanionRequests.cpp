#include "items/CompanionRequests.h"

#include "foundation/StoredNames.h"
#include "messaging/KTRemoteAction.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "messaging/QuitRequestLedger.h"
#include "messaging/SentScriptLedger.h"
#include "messaging/TerminateConfirmation.h"

namespace {

// True means the action was handed to the center, not that the companion carried it out.
bool sendIfReachable(const KTRemoteAction& action)
{
    KTSchemeCommunicationCenter& center = KTSchemeCommunicationCenter::defaultCenter();
    if (!center.isRecipientReachable())
        return false;
    center.sendAction(action);
    return true;
}

} // namespace

bool CompanionRequests::terminate(qint64 processIdentifier)
{
    // Noted first, as a script is: the toolkit quits nothing orvex cannot vouch for.
    QuitRequestLedger& ledger = QuitRequestLedger::shared();
    ledger.noteSent(processIdentifier, SentScriptLedger::now());
    if (sendIfReachable(TerminateConfirmation::terminate(processIdentifier)))
        return true;
    ledger.takeSent(processIdentifier, SentScriptLedger::now());
    return false;
}

void CompanionRequests::executeShellScript(const QString& script)
{
    KTRemoteAction action(StoredNames::kExecuteShellScriptAction);
    action.setValue(script, QStringLiteral("script"));
    // Noted first: the toolkit's question may come back before openUrl returns.
    SentScriptLedger& ledger = SentScriptLedger::shared();
    ledger.noteSent(script, SentScriptLedger::now());
    if (!sendIfReachable(action))
        ledger.takeSent(script, SentScriptLedger::now());
}
