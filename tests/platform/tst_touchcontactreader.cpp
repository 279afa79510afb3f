/*
 * Tests the Linux touchpad code without a real touchpad. The reader tests feed hand-built evdev
 * events to a TouchContactReader and compare the frames handed to its callback, or the contacts
 * that touching() returns; two of them load the state from an in-memory libevdev device instead.
 * The helpers in the unnamed namespace build the events, the device and a shared geometry in which
 * x 1000 to 5000 becomes 0 to 1, while y 2000 to 4000 runs from 1 down to 0. The last two tests
 * point EvdevTouchpads at temporary directories in place of the device and sysfs trees and check
 * what it logs.
 */
#include "platform/linux/EvdevTouchpads.h"
#include "platform/linux/TouchContactReader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <memory>

namespace {

input_event ev(quint16 type, quint16 code, qint32 value)
{
    // Value-initialised, so the time stamp is zero; the tests depend on the order of events, not
    // on their times.
    input_event e {};
    e.type = type;
    e.code = code;
    e.value = value;
    return e;
}
// Selects the slot that the tracking ids and positions after it belong to, until another slot is
// selected.
input_event slot(int s)
{
    return ev(EV_ABS, ABS_MT_SLOT, s);
}
// An id of 0 or more puts a contact in the current slot; -1 lifts it.
input_event trackingId(int id)
{
    return ev(EV_ABS, ABS_MT_TRACKING_ID, id);
}
input_event x(int v)
{
    return ev(EV_ABS, ABS_MT_POSITION_X, v);
}
input_event y(int v)
{
    return ev(EV_ABS, ABS_MT_POSITION_Y, v);
}
input_event key(quint16 code, int value)
{
    return ev(EV_KEY, code, value);
}
// Ends a frame: what came before it takes effect together.
input_event report()
{
    return ev(EV_SYN, SYN_REPORT, 0);
}
input_event dropped()
{
    return ev(EV_SYN, SYN_DROPPED, 0);
}

struct EvdevFree
{
    // unique_ptr skips the deleter for a null pointer, so libevdev_free gets a real device here.
    void operator()(libevdev* d) const { libevdev_free(d); }
};
using Evdev = std::unique_ptr<libevdev, EvdevFree>;

// An in-memory device shaped like a laptop touchpad (or a touch screen when direct).
Evdev makeDevice(bool direct = false, bool fingerTool = true)
{
    Evdev dev(libevdev_new());
    libevdev_set_name(dev.get(), "test touchpad");
    // The fields are value, minimum, maximum, fuzz, flat and resolution. A highest slot of 4 means
    // five slots, 0 to 4.
    input_absinfo slots { 0, 0, 4, 0, 0, 0 };
    // Neither axis starts at zero, so forgetting to subtract the minimum would show up in the
    // results.
    input_absinfo axisX { 0, 1000, 5000, 0, 0, 40 };
    input_absinfo axisY { 0, 2000, 4000, 0, 0, 40 };
    input_absinfo ids { 0, 0, 65535, 0, 0, 0 };
    libevdev_enable_event_code(dev.get(), EV_ABS, ABS_MT_SLOT, &slots);
    libevdev_enable_event_code(dev.get(), EV_ABS, ABS_MT_POSITION_X, &axisX);
    libevdev_enable_event_code(dev.get(), EV_ABS, ABS_MT_POSITION_Y, &axisY);
    libevdev_enable_event_code(dev.get(), EV_ABS, ABS_MT_TRACKING_ID, &ids);
    if (fingerTool)
        libevdev_enable_event_code(dev.get(), EV_KEY, BTN_TOOL_FINGER, nullptr);
    if (direct)
        libevdev_enable_property(dev.get(), INPUT_PROP_DIRECT);
    return dev;
}

// Slots, then the x range, then the y range. With two slots, a third finger can be seen through
// the tool keys alone. Example: x 3000 gives (3000 - 1000) / 4000 = 0.5.
const TouchpadGeometry kGeometry { 2, 1000, 5000, 2000, 4000 };

using Events = QList<input_event>;

} // namespace

// Lets a list of events be a column of a data-driven test. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Events)

class tst_TouchContactReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void classifiesDevices()
    {
        // The temporary device is freed at the end of this statement, so the geometry has to hold
        // plain values and no pointer into the device.
        const auto pad = TouchpadGeometry::of(makeDevice().get());
        QVERIFY(pad);
        QCOMPARE(pad->slots, 5);
        QCOMPARE(pad->minX, 1000);
        QCOMPARE(pad->maxY, 4000);
        QVERIFY(!TouchpadGeometry::of(makeDevice(true).get())); // a touch screen
        // The axes are the same as the touchpad's; the absent finger tool key alone rules it out.
        QVERIFY(!TouchpadGeometry::of(makeDevice(false, false).get()));
        Evdev mouse(libevdev_new());
        libevdev_enable_event_code(mouse.get(), EV_REL, REL_X, nullptr);
        QVERIFY(!TouchpadGeometry::of(mouse.get()));
    }

    void framesWithFingersDown()
    {
        QList<TouchList> frames;
        // The second argument goes into the upper 32 bits of every identity, which keeps equal
        // tracking ids of two devices apart.
        TouchContactReader reader(kGeometry, 1, [&](const TouchList& t) { frames.append(t); });
        const input_event events[] = {
            slot(0), trackingId(7), x(1000), y(4000), report(), // bottom left
            slot(1), trackingId(8), x(5000), y(2000), report(), // second finger, top right
            slot(0), x(3000), y(3000), report(), // first moves to the middle
            slot(1), trackingId(-1), report(), // second lifted
            slot(0), trackingId(-1), report(), // all lifted: no frame
        };
        // The whole sequence goes in with one call; the reader splits it into frames at the
        // reports.
        reader.feed(events, std::size(events));
        // Five reports but four frames, because the last one leaves no finger down.
        QCOMPARE(frames.size(), 4);
        const qint64 device = qint64(1) << 32;
        QCOMPARE(frames.at(0), (TouchList { { device | 7, QPointF(0, 0) } }));
        QCOMPARE(frames.at(1),
            (TouchList { { device | 7, QPointF(0, 0) }, { device | 8, QPointF(1, 1) } }));
        QCOMPARE(frames.at(2),
            (TouchList { { device | 7, QPointF(0.5, 0.5) }, { device | 8, QPointF(1, 1) } }));
        QCOMPARE(frames.at(3), (TouchList { { device | 7, QPointF(0.5, 0.5) } }));
        // The callback was not told of the last lift, but the reader's own state has to show it.
        QVERIFY(reader.touching().isEmpty());
    }

    // Two slots: the tool keys count the third and fourth finger.
    void fingersCountedByTheToolKeys_data()
    {
        QTest::addColumn<Events>("events");
        QTest::addColumn<int>("fingers");

        // The two tracked fingers stand at (0, 1) and (0.5, 1), which puts their centre at (0.25,
        // 1). There is no report at the end, so each row decides what else belongs to the first
        // frame.
        const Events two { slot(0), trackingId(1), x(1000), y(2000), slot(1), trackingId(2),
            x(3000), y(2000), key(BTN_TOOL_DOUBLETAP, 1) };
        QTest::newRow("two tracked, two counted") << (two + Events { report() }) << 2;
        // This row and the next swap the two key events within one frame: the count is read at the
        // report, so their order must not matter.
        QTest::newRow("three counted, the double tap let go after") << (two
            + Events { report(), key(BTN_TOOL_TRIPLETAP, 1), key(BTN_TOOL_DOUBLETAP, 0), report() })
                                                                    << 3;
        QTest::newRow("three counted, the double tap let go before") << (two
            + Events { report(), key(BTN_TOOL_DOUBLETAP, 0), key(BTN_TOOL_TRIPLETAP, 1), report() })
                                                                     << 3;
        QTest::newRow("four counted")
            << (two + Events { key(BTN_TOOL_DOUBLETAP, 0), key(BTN_TOOL_QUADTAP, 1), report() })
            << 4;
        QTest::newRow("back to two") << (two
            + Events { key(BTN_TOOL_DOUBLETAP, 0), key(BTN_TOOL_TRIPLETAP, 1), report(),
                key(BTN_TOOL_TRIPLETAP, 0), key(BTN_TOOL_DOUBLETAP, 1), report() })
                                     << 2;
        // The finger key stands for one finger while two slots are tracked; the larger number is
        // taken.
        QTest::newRow("fewer counted than tracked: the slots win")
            << (two + Events { key(BTN_TOOL_DOUBLETAP, 0), key(BTN_TOOL_FINGER, 1), report() })
            << 2;
        // The third finger was counted after the last report, so the drop discards it and the two
        // slots remain.
        QTest::newRow("a dropped count is forgotten")
            << (two + Events { report(), key(BTN_TOOL_TRIPLETAP, 1), dropped(), report() }) << 2;
        // With no tracked finger there is no centre at which to place the counted ones.
        QTest::newRow("counted but none tracked: nothing")
            << Events { key(BTN_TOOL_TRIPLETAP, 1), report() } << 0;
    }
    void fingersCountedByTheToolKeys()
    {
        QFETCH(Events, events);
        QFETCH(int, fingers);
        // An empty callback is allowed; the result is read through touching().
        TouchContactReader reader(kGeometry, 0, {});
        reader.feed(events.constData(), events.size());
        const TouchList touching = reader.touching();
        QCOMPARE(touching.size(), fingers);
        // The tracked fingers come first in the list, so index 2 is the first untracked one. It is
        // also compared with the second tracked finger, whose identity it must not share.
        for (qsizetype i = 2; i < touching.size(); ++i) {
            // Untracked fingers stand at the centre of the tracked ones, each its own.
            QCOMPARE(touching.at(i).normalizedPosition, QPointF(0.25, 1.0));
            QVERIFY(touching.at(i).identity != touching.at(i - 1).identity);
        }
    }

    void toolKeysOfAnOpenedDevice()
    {
        Evdev dev = makeDevice();
        // libevdev refuses to set the value of an event code that has not been enabled, so this
        // has to come first.
        libevdev_enable_event_code(dev.get(), EV_KEY, BTN_TOOL_TRIPLETAP, nullptr);
        libevdev_set_event_value(dev.get(), EV_KEY, BTN_TOOL_TRIPLETAP, 1);
        libevdev_set_slot_value(dev.get(), 0, ABS_MT_TRACKING_ID, 40);
        TouchContactReader reader(*TouchpadGeometry::of(dev.get()), 0, {});
        reader.load(dev.get());
        // One finger is tracked in slot 0 and the tool key counts three, so two untracked ones are
        // added.
        QCOMPARE(reader.touching().size(), 3);
    }

    void badInputIsIgnored()
    {
        QList<TouchList> frames;
        TouchContactReader reader(kGeometry, 0, [&](const TouchList& t) { frames.append(t); });
        // Slots 5 and -1 lie outside the two of the geometry. What follows them must be skipped up
        // to the next valid slot: x(1000) must not move the contact in slot 0.
        const input_event events[] = {
            slot(0), trackingId(1), x(3000), y(3000), report(), slot(5), trackingId(2), x(1000),
            report(), // more contacts than slots
            slot(-1), trackingId(3), report(), slot(0), x(99999), y(-5),
            report(), // off the axis range: clamped
        };
        reader.feed(events, std::size(events));
        // A report gives a frame while a finger is down, even if nothing in it could be used.
        QCOMPARE(frames.size(), 4);
        QCOMPARE(frames.at(2), (TouchList { { 1, QPointF(0.5, 0.5) } }));
        // The y of -5 is clamped to the minimum, 2000, which is the top edge and therefore 1.
        QCOMPARE(frames.at(3), (TouchList { { 1, QPointF(1, 1) } }));
    }

    void droppedEventsForgetTheUnfinishedFrame()
    {
        QList<TouchList> frames;
        TouchContactReader reader(kGeometry, 0, [&](const TouchList& t) { frames.append(t); });
        const input_event events[] = {
            slot(0),
            trackingId(1),
            x(3000),
            y(3000),
            report(),
            slot(1),
            trackingId(2),
            x(5000),
            dropped(), // the rest of this frame was lost
            // libevdev's catch-up: the state as it is now
            slot(0),
            x(1000),
            report(),
        };
        reader.feed(events, std::size(events));
        QCOMPARE(frames.size(), 2);
        // Contact 2 is gone. Contact 1 takes its new x, 1000, giving 0, and keeps y 3000 from the
        // finished frame, giving 0.5, since the catch-up sends just what changed.
        QCOMPARE(frames.at(1), (TouchList { { 1, QPointF(0, 0.5) } }));
    }

    void loadsTheStateOfAnOpenedDevice()
    {
        Evdev dev = makeDevice();
        const auto geometry = TouchpadGeometry::of(dev.get());
        // Slot 2 is used and slots 0 and 1 stay empty, so loading must not stop at the first free
        // slot.
        libevdev_set_slot_value(dev.get(), 2, ABS_MT_TRACKING_ID, 40);
        libevdev_set_slot_value(dev.get(), 2, ABS_MT_POSITION_X, 5000);
        libevdev_set_slot_value(dev.get(), 2, ABS_MT_POSITION_Y, 4000);
        TouchContactReader reader(*geometry, 0, {});
        reader.load(dev.get());
        QCOMPARE(reader.touching(), (TouchList { { 40, QPointF(1, 0) } }));
    }

    void aDegenerateAxisDoesNotDivideByZero()
    {
        // Minimum and maximum are equal on both axes, so the range is zero. The fraction is then
        // taken as 0, which the flipped y axis turns into 1.
        TouchContactReader reader(TouchpadGeometry { 1, 0, 0, 0, 0 }, 0, {});
        const input_event events[] = { slot(0), trackingId(1), x(10), y(10), report() };
        reader.feed(events, std::size(events));
        QCOMPARE(reader.touching(), (TouchList { { 1, QPointF(0, 1) } }));
    }

    // No real touchpad here: a directory of things that are not event devices.
    void devicesThatCannotBeReadAreReportedOnce()
    {
        QTemporaryDir input;
        QTemporaryDir sysfs;
        // This file can be opened but does not answer as an event device; event1 below is a link
        // to a missing file, so opening it fails.
        QFile plain(input.filePath(QStringLiteral("event0")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("not a device");
        plain.close();
        QVERIFY(QFile::link(
            input.filePath(QStringLiteral("gone")), input.filePath(QStringLiteral("event1"))));

        // The sysfs directory is empty, and a device that sysfs says nothing about is still
        // reported.
        EvdevTouchpads touchpads(input.path(), sysfs.path());
        const QString message = QStringLiteral("cannot open the touchpad at %1: No such file or "
                                               "directory - the touchpad triggers stay off")
                                    .arg(input.filePath(QStringLiteral("event1")));
        // Has to be set before open(); the test fails if the message does not come.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
        QVERIFY(!touchpads.open());
        QVERIFY(!touchpads.open()); // the same problem is not logged again
        QVERIFY(!touchpads.isOpen());
    }

    // sysfs tells touchpads from other devices that cannot be opened.
    void onlyTouchpadsAreReported()
    {
        QTemporaryDir input;
        QTemporaryDir sysfs;
        // Makes an event node that cannot be opened, plus the sysfs files describing it. Both
        // files are flushed when they go out of scope, before open() reads them.
        auto device = [&](const QString& name, const QByteArray& abs, const QByteArray& props) {
            QVERIFY(QFile::link(input.filePath(QStringLiteral("gone")), input.filePath(name)));
            const QString dir = sysfs.filePath(name + QStringLiteral("/device"));
            QVERIFY(QDir().mkpath(dir + QStringLiteral("/capabilities")));
            QFile a(dir + QStringLiteral("/capabilities/abs"));
            QVERIFY(a.open(QIODevice::WriteOnly));
            a.write(abs + '\n');
            QFile p(dir + QStringLiteral("/properties"));
            QVERIFY(p.open(QIODevice::WriteOnly));
            p.write(props + '\n');
        };
        // ABS_X, ABS_Y, ABS_MT_SLOT (47) and ABS_MT_POSITION_X (53); on a second word too.
        device(QStringLiteral("event1"), "20800000000003", "1");
        device(QStringLiteral("event2"), "3", "0"); // a plain absolute device
        device(QStringLiteral("event3"), "20800000000003", "2"); // a touch screen
        // The words of a sysfs bitmap are hexadecimal with the highest first, so the axes are in
        // the last word. Properties 5 sets bits 0 and 2 but not bit 1, which marks a direct
        // device.
        device(QStringLiteral("event4"), "1 20800000000003", "5");
        // Turns a warning that names event2 or event3 into a failure; the two expected ones are
        // listed below.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("event[23]")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("event1: No such")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("event4: No such")));
        EvdevTouchpads touchpads(input.path(), sysfs.path());
        QVERIFY(!touchpads.open());
    }
};

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_TouchContactReader)
#include "tst_touchcontactreader.moc"
