#pragma once

#include <QList>
#include <QtGlobal>

// The processes orvex asked the toolkit to quit in the last few seconds. Orvex confirms a
// quit only against one of these, once per send: a "terminate" that another program sends the
// toolkit is never confirmed. Time comes in as milliseconds, so tests need no clock.
class QuitRequestLedger
{
public:
    // The channel's reply timeout: the toolkit asks back at once, or not at all.
    static constexpr qint64 kWindowMs = 10000;

    // The one orvex uses, on the monotonic clock of SentScriptLedger::now().
    static QuitRequestLedger& shared();

    void noteSent(qint64 processId, qint64 nowMs);
    // Takes back one send for processId made within the window; false when there is none.
    bool takeSent(qint64 processId, qint64 nowMs);

    qsizetype pendingCount() const { return m_sends.size(); }

private:
    struct Send
    {
        qint64 processId;
        qint64 atMs;
    };
    void forgetExpired(qint64 nowMs);

    QList<Send> m_sends;
};
