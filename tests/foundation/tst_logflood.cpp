// A flood of like log lines: the first few of a window are written, the rest summed up in one
// line once the window has passed, whether more come or not.
#include "foundation/LogFlood.h"

#include <QRegularExpression>
#include <QTest>

class tst_LogFlood : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theFirstFewAreWrittenAndTheRestSummedUp()
    {
        qint64 now = 1000;
        LogFlood flood(QStringLiteral("refused URL"), [&now] { return now; });
        for (int i = 0; i < LogFlood::kLinesPerWindow; ++i)
            QVERIFY(flood.admit());
        for (int i = 0; i < 40; ++i)
            QVERIFY(!flood.admit());
        QCOMPARE(flood.heldBack(), 40);

        now += LogFlood::kWindowMs;
        QTest::ignoreMessage(
            QtWarningMsg, "refused URL: 40 more in the last 10 s, left out of the log");
        QVERIFY(flood.admit());
        QCOMPARE(flood.heldBack(), 0);
    }

    void aFloodThatStopsIsSummedUpWhenItsWindowEnds()
    {
        LogFlood flood(QStringLiteral("received URL"));
        for (int i = 0; i <= LogFlood::kLinesPerWindow; ++i)
            flood.admit();
        QTest::ignoreMessage(
            QtWarningMsg, "received URL: 1 more in the last 10 s, left out of the log");
        QTRY_COMPARE_WITH_TIMEOUT(flood.heldBack(), 0, int(LogFlood::kWindowMs) + 2000);
    }
};

QTEST_GUILESS_MAIN(tst_LogFlood)
#include "tst_logflood.moc"
