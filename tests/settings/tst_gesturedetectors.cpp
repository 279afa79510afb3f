/*
 * Feeds scripted touch and pointer events to the rest, spread and circle detectors and compares
 * when, or how often, they fire. The rest and spread tests build finger lists with the helpers
 * below and run each table row through one detector, so the order of events within a row matters.
 * Nothing waits for real time: replayRest plays the part of the timer between arming and checking,
 * and the circle tests hand over a timestamp with each position.
 */
#include "settings/CircleDetector.h"
#include "settings/RestDetector.h"
#include "settings/SpreadDetector.h"

#include <QTest>

#include <cmath>
#include <numbers>

namespace {

Touch finger(qint64 id, double x, double y)
{
    return Touch { id, QPointF(x, y) };
}

// Fingers 1..count, a finger width apart, shifted by `moved` in x.
TouchList fingers(int count, double moved = 0, qint64 firstId = 1)
{
    TouchList list;
    // Ids depend on the place in the list and not on the shift, so a moved list still stands for
    // the same fingers.
    for (int i = 0; i < count; ++i)
        list.append(finger(firstId + i, 0.3 + 0.1 * i + moved, 0.5));
    return list;
}

// `count` fingers evenly round (0.5, 0.5), each `spread` away from it.
TouchList spreadFingers(int count, double spread)
{
    TouchList list;
    for (int i = 0; i < count; ++i) {
        // The angles are spaced evenly over a full turn, so for two or more fingers the mean point
        // is (0.5, 0.5) and each distance from it equals `spread`.
        const double a = 2 * std::numbers::pi * i / count;
        list.append(finger(i + 1, 0.5 + spread * std::sin(a), 0.5 + spread * std::cos(a)));
    }
    return list;
}

// One gesture event at `ms`, or a pinch when `magnify` is set.
struct GestureStep
{
    int ms = 0;
    TouchList touching;
    bool magnify = false;
};
using GestureSteps = QList<GestureStep>;

GestureStep at(int ms, TouchList touching)
{
    return { ms, std::move(touching), false };
}
GestureStep pinchAt(int ms)
{
    return { ms, {}, true };
}

// Replays the steps on a timeline where every armed check runs 300 ms after arming, and
// answers the times at which a check posted a show request.
QList<int> replayRest(const GestureSteps& steps, int n)
{
    RestDetector detector;
    struct Pending
    {
        int due;
        TouchList captured;
    };
    // Stays sorted by due time, since the delay is constant and the rows list their steps in
    // ascending time.
    QList<Pending> pending;
    QList<int> fired;
    const int delay = int(RestDetector::kCheckDelay.count());
    auto runUntil = [&](int ms) {
        // A check due at the same millisecond as a step runs before that step and sees the
        // detector as the earlier steps left it.
        while (!pending.isEmpty() && pending.first().due <= ms) {
            const Pending p = pending.takeFirst();
            if (detector.check(p.captured))
                fired.append(p.due);
        }
    };
    for (const GestureStep& step : steps) {
        runUntil(step.ms);
        if (step.magnify) {
            detector.magnify();
        } else if (auto captured = detector.gesture(step.touching, n)) {
            // Each arming keeps its own touches, and several checks may wait at once, as in the
            // held row where those due at 340 and 380 overlap.
            pending.append({ step.ms + delay, *captured });
        }
    }
    // Without this, a row whose last step comes before its check falls due would report nothing:
    // the first row ends at 40 but fires at 340.
    runUntil(std::numeric_limits<int>::max());
    return fired;
}

} // namespace

Q_DECLARE_METATYPE(GestureSteps)

class tst_GestureDetectors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rest_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<GestureSteps>("steps");
        QTest::addColumn<QList<int>>("fired");

        QTest::newRow("three set down one after another")
            << 3 << GestureSteps { at(0, fingers(1)), at(20, fingers(2)), at(40, fingers(3)) }
            << QList<int> { 340 };
        // Three-finger events come at 40, 60, 80 and 100; those at 40 and 80 arm, the other two do
        // not.
        QTest::newRow("held: every second event arms again")
            << 3
            << GestureSteps { at(0, fingers(2)), at(40, fingers(3)), at(60, fingers(3)),
                   at(80, fingers(3)), at(100, fingers(3)) }
            << QList<int> { 340, 380 };
        QTest::newRow("three together: the second event arms")
            << 3 << GestureSteps { at(0, fingers(3)), at(20, fingers(3)) } << QList<int> { 320 };
        QTest::newRow("a lone three-finger event arms nothing")
            << 3 << GestureSteps { at(0, fingers(3)) } << QList<int> {};
        // Going down from four to three does not arm by itself; the next event with three does, at
        // 60.
        QTest::newRow("four fingers, then one lifted")
            << 3
            << GestureSteps { at(0, fingers(4)), at(20, fingers(4)), at(40, fingers(3)),
                   at(60, fingers(3)) }
            << QList<int> { 360 };
        QTest::newRow("four wanted, four set down")
            << 4 << GestureSteps { at(0, fingers(3)), at(20, fingers(4)) } << QList<int> { 320 };
        QTest::newRow("small movement still rests")
            << 3
            << GestureSteps { at(0, fingers(2)), at(20, fingers(3)), at(200, fingers(3, 0.02)) }
            << QList<int> { 320 };
        QTest::newRow("moved by the limit")
            << 3
            << GestureSteps { at(0, fingers(2)), at(20, fingers(3)), at(200, fingers(3, 0.03)) }
            << QList<int> {};
        QTest::newRow("a finger lifted before the check")
            << 3 << GestureSteps { at(0, fingers(2)), at(20, fingers(3)), at(200, fingers(2)) }
            << QList<int> {};
        // Finger 9 sits where finger 3 was, so count and positions match and just the id differs;
        // that alone has to stop the request.
        QTest::newRow("another finger in place of one")
            << 3
            << GestureSteps { at(0, fingers(2)), at(20, fingers(3)),
                   at(200,
                       TouchList {
                           finger(1, 0.3, 0.5), finger(2, 0.4, 0.5), finger(9, 0.5, 0.5) }) }
            << QList<int> {};
        QTest::newRow("a pinch before the check")
            << 3 << GestureSteps { at(0, fingers(2)), at(20, fingers(3)), pinchAt(200) }
            << QList<int> {};
        QTest::newRow("all lifted together: empty events change nothing")
            << 3
            << GestureSteps { at(0, fingers(2)), at(20, fingers(3)), at(100, TouchList {}),
                   at(120, TouchList {}) }
            << QList<int> { 320 };
        // The pinch cancels the check due at 320 and the history before it: the event at 400
        // counts as a first one, and the one at 420 arms, giving 720.
        QTest::newRow("after a pinch the fingers arm afresh")
            << 3
            << GestureSteps { at(0, fingers(2)), at(20, fingers(3)), pinchAt(100),
                   at(400, fingers(3)), at(420, fingers(3)) }
            << QList<int> { 720 };
    }
    void rest()
    {
        QFETCH(int, n);
        QFETCH(GestureSteps, steps);
        QFETCH(QList<int>, fired);
        QCOMPARE(replayRest(steps, n), fired);
    }

    void restCheckWithNoFingersIsNoNumber()
    {
        RestDetector detector;
        QVERIFY(!detector.check({})); // 0 / 0
    }

    void spread_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<TouchList>>("events");
        QTest::addColumn<QList<int>>("fired"); // indices of the events that posted

        // 0.12 is 1.2 times the start and stays quiet, 0.16 is 1.6 times and fires; 0.4 is far
        // beyond but belongs to the same gesture.
        QTest::newRow("0.1 to 0.16 fires once")
            << 3
            << QList<TouchList> { spreadFingers(3, 0.1), spreadFingers(3, 0.12),
                   spreadFingers(3, 0.16), spreadFingers(3, 0.2), spreadFingers(3, 0.4) }
            << QList<int> { 2 };
        QTest::newRow("half again is not enough")
            << 3 << QList<TouchList> { spreadFingers(3, 0.1), spreadFingers(3, 0.149) }
            << QList<int> {};
        // Two fingers at index 2 end the gesture, so index 3 sets a new start of 0.16, and 0.25 is
        // about 1.56 times that.
        QTest::newRow("a change of fingers starts over")
            << 3
            << QList<TouchList> { spreadFingers(3, 0.1), spreadFingers(3, 0.16),
                   spreadFingers(2, 0.16), spreadFingers(3, 0.16), spreadFingers(3, 0.25) }
            << QList<int> { 1, 4 };
        QTest::newRow("empty events keep the gesture")
            << 3 << QList<TouchList> { spreadFingers(3, 0.1), TouchList {}, spreadFingers(3, 0.16) }
            << QList<int> { 2 };
        QTest::newRow("four wanted, three spread")
            << 4 << QList<TouchList> { spreadFingers(3, 0.1), spreadFingers(3, 0.3) }
            << QList<int> {};
        QTest::newRow("four spread")
            << 4 << QList<TouchList> { spreadFingers(4, 0.1), spreadFingers(4, 0.3) }
            << QList<int> { 1 };
        QTest::newRow("no spread trigger")
            << 0 << QList<TouchList> { spreadFingers(3, 0.1), spreadFingers(3, 0.3) }
            << QList<int> {};
    }
    void spread()
    {
        QFETCH(int, n);
        QFETCH(QList<TouchList>, events);
        QFETCH(QList<int>, fired);
        SpreadDetector detector;
        QList<int> got;
        for (int i = 0; i < events.size(); ++i) {
            if (detector.gesture(events.at(i), n))
                got.append(i);
        }
        QCOMPARE(got, fired);
    }

    void circle_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("seconds"); // for one loop
        QTest::addColumn<double>("loops");
        QTest::addColumn<bool>("clockwise");
        QTest::addColumn<int>("fired");

        QTest::newRow("radius 50 in 0.8 s") << 50.0 << 0.8 << 1.0 << true << 1;
        QTest::newRow("counter-clockwise") << 50.0 << 0.8 << 1.0 << false << 0;
        QTest::newRow("radius 15") << 15.0 << 0.8 << 1.0 << true << 0;
        // The detector keeps one second of samples, so at this speed it holds about half a turn at
        // a time.
        QTest::newRow("slowly over 2 s") << 50.0 << 2.0 << 1.0 << true << 0;
        QTest::newRow("three quarters only") << 50.0 << 0.8 << 0.75 << true << 0;
        // This is 1.32 s of movement. The first firing clears the samples, so the second loop is
        // counted from scratch, and the extra 0.2 of a loop leaves room for it to complete.
        QTest::newRow("two loops fire twice") << 80.0 << 0.6 << 2.2 << true << 2;
    }
    void circle()
    {
        QFETCH(double, radius);
        QFETCH(double, seconds);
        QFETCH(double, loops);
        QFETCH(bool, clockwise);
        QFETCH(int, fired);

        // Pointer events every 10 ms, as a mouse gives them; y grows upwards.
        CircleDetector detector;
        int got = 0;
        const QPointF centre(600, 400);
        // The small margin keeps the last event when repeated adding of 0.01 lands slightly above
        // the end.
        for (double t = 0; t <= seconds * loops + 1e-9; t += 0.01) {
            double a = 2 * std::numbers::pi * t / seconds;
            if (!clockwise)
                a = -a;
            // Sine for x and cosine for y start at the top and, with y upwards, run clockwise as
            // the angle grows.
            const QPointF p = centre + QPointF(radius * std::sin(a), radius * std::cos(a));
            if (detector.mouseMoved(p, 10.0 + t))
                ++got;
        }
        QCOMPARE(got, fired);
    }

    void circleTakesOneSamplePerInterval()
    {
        // Events every 1/64 s: every fourth one is 50 ms or more after the last sample.
        CircleDetector detector;
        for (int i = 0; i <= 64; ++i)
            detector.mouseMoved(QPointF(i, 0), i / 64.0);
        // Four intervals are 62.5 ms but three just 46.875, so events 0, 4, 8 and so on up to 64
        // are taken, which makes 17. The points lie on a straight line, so no circle fires and
        // empties the list.
        QCOMPARE(detector.lastMousePositions().size(), 17);
        QVERIFY(!detector.wantsSample(1.04));
        QVERIFY(detector.wantsSample(1.05));
        // Only the samples of the last second stay.
        detector.mouseMoved(QPointF(0, 0), 1.0625);
        // The sample at 0 is now 1.0625 s old and gone; the one at 0.0625 is exactly one second
        // old and still counts.
        QCOMPARE(detector.lastMousePositionTimestamps().first(), 0.0625);
    }

    void circleAfterFiringNeedsSixFreshSamples()
    {
        // A fast loop of six samples a sixth of a turn apart: five steps make 300 degrees.
        CircleDetector detector;
        QList<int> fired;
        for (int i = 0; i < 14; ++i) {
            const double a = 0.1 + std::numbers::pi / 3 * i;
            if (detector.mouseMoved(QPointF(100 * std::sin(a), 100 * std::cos(a)), i / 16.0))
                fired.append(i + 1);
        }
        // Events are 62.5 ms apart, so each one is sampled. Firing drops the sixth sample too:
        // were it kept, the second firing would come at 11.
        QCOMPARE(fired, (QList<int> { 6, 12 }));
        QCOMPARE(detector.lastMousePositions().size(), 2);
    }

    void circleNeedsDistanceFromTheCentre()
    {
        // The same fast loop with one sample passing near the centre.
        CircleDetector detector;
        bool fired = false;
        for (int i = 0; i < 6; ++i) {
            const double a = std::numbers::pi / 3 * i;
            // The angles round the origin still add up to 300 degrees; what differs is the fourth
            // sample, 2 away instead of 100.
            const double r = i == 3 ? 2 : 100;
            // The |= operator does not short-circuit, so the detector gets all six samples.
            fired |= detector.mouseMoved(QPointF(r * std::sin(a), r * std::cos(a)), i / 16.0);
        }
        QVERIFY(!fired);
    }
};

QTEST_GUILESS_MAIN(tst_GestureDetectors)
#include "tst_gesturedetectors.moc"
