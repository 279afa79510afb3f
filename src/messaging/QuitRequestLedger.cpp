#include "messaging/QuitRequestLedger.h"

#include <algorithm>

QuitRequestLedger& QuitRequestLedger::shared()
{
    static QuitRequestLedger ledger;
    return ledger;
}

void QuitRequestLedger::noteSent(qint64 processId, qint64 nowMs)
{
    forgetExpired(nowMs);
    m_sends.append({ processId, nowMs });
}

bool QuitRequestLedger::takeSent(qint64 processId, qint64 nowMs)
{
    forgetExpired(nowMs);
    const auto found = std::find_if(m_sends.begin(), m_sends.end(),
        [processId](const Send& send) { return send.processId == processId; });
    if (found == m_sends.end())
        return false;
    m_sends.erase(found);
    return true;
}

void QuitRequestLedger::forgetExpired(qint64 nowMs)
{
    m_sends.removeIf([nowMs](const Send& send) { return nowMs - send.atMs > kWindowMs; });
}
