#include "items/CompanionRequests.h"

#include "messaging/KTRemoteAction.h"
#include "messaging/KTSchemeCommunicationCenter.h"

namespace {

void sendIfReachable(const KTRemoteAction& action)
{
    KTSchemeCommunicationCenter& center = KTSchemeCommunicationCenter::defaultCenter();
    if (center.isRecipientReachable())
        center.sendAction(action);
}

} // namespace

void CompanionRequests::terminate(qint64 processIdentifier)
{
    KTRemoteAction action(QStringLiteral("terminate"));
    action.setValue(QString::number(processIdentifier), QStringLiteral("processId"));
    sendIfReachable(action);
}

void CompanionRequests::executeApplescript(const QString& script)
{
    KTRemoteAction action(QStringLiteral("executeApplescript"));
    action.setValue(script, QStringLiteral("script"));
    sendIfReachable(action);
}
