/*
 * Keeps a list of sent scripts with their times: noteSent() adds one, takeSent() removes one
 * match, and both drop expired entries first.
 */
#include "messaging/SentScriptLedger.h"

#include <QElapsedTimer>

SentScriptLedger& SentScriptLedger::shared()
{
    static SentScriptLedger ledger;
    return ledger;
}

qint64 SentScriptLedger::now()
{
    // Started by the first call, so times count from then and compare only within this process.
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

void SentScriptLedger::noteSent(const QString& script, qint64 nowMs)
{
    forgetExpired(nowMs);
    m_sends.append({ script, nowMs });
}

bool SentScriptLedger::takeSent(const QString& script, qint64 nowMs)
{
    forgetExpired(nowMs);
    for (qsizetype i = 0; i < m_sends.size(); ++i) {
        if (m_sends.at(i).script == script) {
            // Only the oldest match goes, so a script sent twice can be taken twice.
            m_sends.removeAt(i);
            return true;
        }
    }
    return false;
}

void SentScriptLedger::forgetExpired(qint64 nowMs)
{
    // A send exactly 10000 ms old still counts; at 10001 ms it is dropped.
    m_sends.removeIf([nowMs](const Send& send) { return nowMs - send.atMs > kWindowMs; });
}
