#include "FakePlatform.h"
#include "controllers/FirstShowingPreparation.h"
#include "controllers/RingWindowPool.h"
#include "ring/RingWindow.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class tst_FirstShowingPreparation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void preparesOnceAtIdle();
    void aShowingFirstDropsTheRest();
};

void tst_FirstShowingPreparation::preparesOnceAtIdle()
{
    FakePlatform platform;
    RingWindowPool windows;
    FirstShowingPreparation preparation(windows, [] { return false; });
    QSignalSpy done(&preparation, &FirstShowingPreparation::done);
    preparation.start(std::chrono::milliseconds(0));
    preparation.start(std::chrono::milliseconds(0));
    // Nothing happens within the call: the steps wait for the event loop.
    QCOMPARE(preparation.stepsRun(), 0);
    QVERIFY(done.wait());
    QVERIFY(preparation.finished());
    const int steps = preparation.stepsRun();
    QVERIFY(steps > 1);

    // The window the first showing takes exists on the display already.
    const std::unique_ptr<RingWindow> window = windows.take();
    QVERIFY(window->testAttribute(Qt::WA_WState_Created));
    QVERIFY(!window->isVisible());

    // Done once: a later start runs nothing more.
    preparation.start(std::chrono::milliseconds(0));
    // A step the second start scheduled would run before this.
    bool later = false;
    QTimer::singleShot(0, this, [&later] { later = true; });
    QTRY_VERIFY(later);
    QCOMPARE(done.count(), 1);
    QCOMPARE(preparation.stepsRun(), steps);
}

void tst_FirstShowingPreparation::aShowingFirstDropsTheRest()
{
    FakePlatform platform;
    RingWindowPool windows;
    bool shown = false;
    FirstShowingPreparation preparation(windows, [&shown] { return shown; });
    QSignalSpy done(&preparation, &FirstShowingPreparation::done);
    preparation.start(std::chrono::milliseconds(0));
    shown = true;
    QVERIFY(done.wait());
    QCOMPARE(preparation.stepsRun(), 0);
    // The showing made its own window; the pool keeps none it did not need.
    QVERIFY(!windows.take()->testAttribute(Qt::WA_WState_Created));
}

QTEST_MAIN(tst_FirstShowingPreparation)
#include "tst_firstshowingpreparation.moc"
