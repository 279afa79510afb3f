#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The scripts orvex handed to the toolkit in the last few seconds. Orvex confirms a script
// only against one of these, once per send: a stored script that some other program asks the
// toolkit to run is never confirmed. Time comes in as milliseconds, so tests need no clock.
class SentScriptLedger
{
public:
    // The channel's reply timeout: the toolkit asks back at once, or not at all.
    static constexpr qint64 kWindowMs = 10000;

    // The one orvex uses, on the monotonic clock of now().
    static SentScriptLedger& shared();
    static qint64 now();

    void noteSent(const QString& script, qint64 nowMs);
    // Takes back one send of script made within the window; false when there is none.
    bool takeSent(const QString& script, qint64 nowMs);

    qsizetype pendingCount() const { return m_sends.size(); }

private:
    struct Send
    {
        QString script;
        qint64 atMs;
    };
    void forgetExpired(qint64 nowMs);

    QList<Send> m_sends;
};
