#include "FakePreferences.h"
#include "KeyComboPrinter.h"
#include "XvfbServer.h"
#include "foundation/ShortcutArchive.h"
#include "foundation/VirtualKeys.h"
#include "platform/linux/EvdevTouchpads.h"
#include "platform/linux/X11KeySymbols.h"
#include "platform/linux/XInputMonitor.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbHotKeyRegistrar.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cstdlib>

using Tap = InputMonitor::Tap;

namespace {

const QString kKey = QStringLiteral("GlobalShortcut");
const KeyCombo kCtrlAltR { kVK_ANSI_R, ModifierFlag::Ctrl | ModifierFlag::Alt };
const KeyCombo kCtrlAltT { kVK_ANSI_T, ModifierFlag::Ctrl | ModifierFlag::Alt };
const KeyCombo kCtrlAltY { kVK_ANSI_Y, ModifierFlag::Ctrl | ModifierFlag::Alt };
const KeyCombo kShiftSuperF5 { kVK_F5, ModifierFlag::Shift | ModifierFlag::Super };

// Another client of the server, which lets go of whatever it grabbed when it goes.
using OtherClient = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// Moves key symbols between keycodes on the server, and puts the keyboard back as it was when
// it goes. Xlib follows the changes: look keys up before moving them.
class KeyboardRemap
{
public:
    explicit KeyboardRemap(Display* display)
        : m_display(display)
    {
        // Saves the whole table, m_perCode symbols for each keycode from m_min to m_max. Xlib
        // allocates it, and the destructor frees it.
        XDisplayKeycodes(display, &m_min, &m_max);
        m_saved = XGetKeyboardMapping(display, KeyCode(m_min), m_max - m_min + 1, &m_perCode);
    }
    // The display must still be open here. The table is written back and synced before it is
    // freed, so the next test starts with the usual keyboard.
    ~KeyboardRemap()
    {
        XChangeKeyboardMapping(m_display, m_min, m_perCode, m_saved, m_max - m_min + 1);
        XSync(m_display, False);
        XFree(m_saved);
    }
    // A copy would restore the table and free it a second time.
    KeyboardRemap(const KeyboardRemap&) = delete;
    KeyboardRemap& operator=(const KeyboardRemap&) = delete;

    // The highest keycode, which carries no symbol on a virtual server.
    xcb_keycode_t spare() const { return xcb_keycode_t(m_max); }
    xcb_keycode_t original(KeySym sym) const { return XKeysymToKeycode(m_display, sym); }
    // The symbol leaves `from` and sits on `to` alone.
    void move(KeySym sym, xcb_keycode_t from, xcb_keycode_t to)
    {
        // The old key is cleared before the new one is set, so the symbol is not on two keys in
        // between. These are two requests, and the server announces each as a mapping change of
        // its own.
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(m_display, from, 1, &none, 1);
        XChangeKeyboardMapping(m_display, to, 1, &sym, 1);
        XSync(m_display, False);
    }

private:
    Display* m_display;
    int m_min = 0;
    int m_max = 0;
    int m_perCode = 0;
    KeySym* m_saved = nullptr;
};

// Waits until the server has handled everything sent on the connection so far.
void roundTrip(XcbConnection& connection)
{
    // The server handles the requests of one connection in order, so a reply to this cheap query
    // proves that the earlier ones are done. The reply is null if the connection is broken, which
    // free() accepts.
    xcb_connection_t* c = connection.handle();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Hands every event that the driver's requests caused to their receivers: the server sent them
// before it answers the round trip, so what has not arrived by then never will.
void settle(Display* driver, XcbConnection& connection)
{
    // The order matters: first the server finishes the driver's requests, then the round trip
    // pulls the events they caused into xcb's queue. There the socket no longer signals them, so
    // they are dispatched by hand.
    XSync(driver, False);
    roundTrip(connection);
    connection.dispatchQueued();
}

} // namespace

// The Linux input listening and hot keys against a real X server.
class tst_X11Input : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Skipping here skips every test of the class.
        if (!XvfbServer::isAvailable())
            QSKIP("Xvfb is not installed");
        m_server = std::make_unique<XvfbServer>();
        QVERIFY(m_server->isRunning());
        openDriver();
        // The fake is a member, so it outlives the tests; cleanupTestCase() takes the pointer out
        // again.
        Preferences::setInstance(&m_preferences);
    }
    void cleanupTestCase()
    {
        Preferences::setInstance(nullptr);
        // The driver is null when no display was opened. It is closed before the server stops,
        // because Xlib ends the process when it loses a connection.
        if (m_driver)
            XCloseDisplay(m_driver);
        m_server.reset();
    }
    void init()
    {
        // Emptied before the registrar exists, so no shortcut of an earlier test is seen by the
        // new one.
        m_preferences.clear();
        m_connection = std::make_unique<XcbConnection>(m_server->name());
        QVERIFY(m_connection->isConnected());
        m_monitor = std::make_unique<XInputMonitor>(m_connection.get(), nullptr);
        m_registrar = std::make_unique<XcbHotKeyRegistrar>(m_connection.get());
        m_presses = 0;
    }
    void cleanup()
    {
        // The reverse order of init(): monitor and registrar were given a plain pointer to the
        // connection. Closing the connection also ends grabs it still holds on the server.
        m_registrar.reset();
        m_monitor.reset();
        m_connection.reset();
    }

    void buttons()
    {
        QSignalSpy ups(m_monitor.get(), &InputMonitor::leftMouseUp);
        QSignalSpy others(m_monitor.get(), &InputMonitor::otherMouseDown);
        m_monitor->setTapEnabled(Tap::MouseUp, true);
        m_monitor->setTapEnabled(Tap::OtherMouseDown, true);
        QVERIFY(m_monitor->isTapEnabled(Tap::MouseUp));
        roundTrip(*m_connection);

        // Of these seven clicks, three count as other buttons. 4 and 5 are the scroll wheel, 1
        // shows up as a left release, and the right button 3 belongs to neither signal.
        for (unsigned button : { 1u, 2u, 3u, 4u, 5u, 8u, 9u })
            click(button);
        QTRY_COMPARE(others.size(), 3);
        QCOMPARE(others.at(0).at(0).toInt(), 2); // middle
        QCOMPARE(others.at(1).at(0).toInt(), 3); // side button 8
        QCOMPARE(others.at(2).at(0).toInt(), 4); // side button 9
        QCOMPARE(ups.size(), 1);

        // A tap that is off hears nothing.
        m_monitor->setTapEnabled(Tap::OtherMouseDown, false);
        QVERIFY(!m_monitor->isTapEnabled(Tap::OtherMouseDown));
        roundTrip(*m_connection);
        // The left click is sent last as a marker: once its release has arrived, the side button's
        // event would have arrived as well.
        click(8);
        click(1);
        QTRY_COMPARE(ups.size(), 2);
        QCOMPARE(others.size(), 3);
    }

    void aLeftHandedMappingSwapsTheButtons()
    {
        QSignalSpy ups(m_monitor.get(), &InputMonitor::leftMouseUp);
        m_monitor->setTapEnabled(Tap::MouseUp, true);
        roundTrip(*m_connection);
        // Button numbers fit in a byte, so 256 entries hold any mapping.
        unsigned char original[256];
        const int count = XGetPointerMapping(m_driver, original, 256);
        QVERIFY(count >= 3);
        unsigned char swapped[256];
        std::copy(original, original + count, swapped);
        // Entry 0 is physical button 1 and entry 2 is button 3, so the left and right buttons
        // trade places.
        std::swap(swapped[0], swapped[2]);
        QCOMPARE(XSetPointerMapping(m_driver, swapped, count), MappingSuccess);
        XSync(m_driver, False);

        // The monitor follows the change: the physical right button is the left one now.
        settle(m_driver, *m_connection);
        click(1);
        click(3);
        QTRY_COMPARE(ups.size(), 1);
        click(1);
        // An absence has to be shown here, so the events are flushed through instead of waited
        // for.
        settle(m_driver, *m_connection);
        QCOMPARE(ups.size(), 1);

        // The mapping belongs to the server and would stay swapped for the tests that follow.
        QCOMPARE(XSetPointerMapping(m_driver, original, count), MappingSuccess);
        XSync(m_driver, False);
    }

    void logicalButtons_data()
    {
        QTest::addColumn<QList<quint8>>("mapping");
        QTest::addColumn<quint32>("physical");
        QTest::addColumn<quint32>("logical");
        // The entry at index n - 1 is the logical number of physical button n: button 3 reads
        // index 2 and becomes 1.
        const QList<quint8> leftHanded { 3, 2, 1, 4, 5, 6, 7, 8, 9 };
        QTest::newRow("left-handed: right is left") << leftHanded << 3u << 1u;
        QTest::newRow("left-handed: left is right") << leftHanded << 1u << 3u;
        QTest::newRow("side buttons stay") << leftHanded << 8u << 8u;
        // A 0 in an X pointer mapping disables the button, and it is passed on as 0.
        QTest::newRow("switched off") << QList<quint8> { 1, 0, 3 } << 2u << 0u;
        // A button without an entry keeps its number, and so does button 1 in the next row, where
        // the mapping is empty.
        QTest::newRow("beyond the mapping") << QList<quint8> { 3, 2, 1 } << 9u << 9u;
        QTest::newRow("no mapping read") << QList<quint8> {} << 1u << 1u;
    }
    void logicalButtons()
    {
        QFETCH(QList<quint8>, mapping);
        QFETCH(quint32, physical);
        QFETCH(quint32, logical);
        QCOMPARE(XInputMonitor::logicalButton(physical, mapping), logical);
    }

    // X counts left, middle, right as 1, 2, 3, while the result counts left, right, middle as 0,
    // 1, 2. The scroll button 6 gives -1, and from button 8 on the result is the X number less 5,
    // so 12 gives 7.
    void buttonNumbers()
    {
        QCOMPARE(XInputMonitor::buttonNumber(1), 0);
        QCOMPARE(XInputMonitor::buttonNumber(3), 1);
        QCOMPARE(XInputMonitor::buttonNumber(2), 2);
        QCOMPARE(XInputMonitor::buttonNumber(6), -1);
        QCOMPARE(XInputMonitor::buttonNumber(8), 3);
        QCOMPARE(XInputMonitor::buttonNumber(9), 4);
        QCOMPARE(XInputMonitor::buttonNumber(12), 7);
    }

    void motionOnlyWhileItsTapIsOn()
    {
        QSignalSpy moves(m_monitor.get(), &InputMonitor::mouseMoved);
        for (int i = 0; i < 5; ++i)
            XTestFakeRelativeMotionEvent(m_driver, 3, 2, 0);
        // Makes sure the first five moves are over before the tap goes on, or they could be
        // counted with the ten below.
        XSync(m_driver, False);
        m_monitor->setTapEnabled(Tap::MouseMoved, true);
        roundTrip(*m_connection);
        for (int i = 0; i < 10; ++i)
            XTestFakeRelativeMotionEvent(m_driver, 3, 2, 0);
        XSync(m_driver, False);
        QTRY_COMPARE(moves.size(), 10);
        m_monitor->setTapEnabled(Tap::MouseMoved, false);
        // The server must have handled the switch-off before the next move is made.
        roundTrip(*m_connection);
        XTestFakeRelativeMotionEvent(m_driver, 3, 2, 0);
        settle(m_driver, *m_connection);
        QCOMPARE(moves.size(), 10);
    }

    void motionIsReportedOncePerInterval()
    {
        QSignalSpy moves(m_monitor.get(), &InputMonitor::mouseMoved);
        m_monitor->setMouseMovedInterval(std::chrono::milliseconds(100));
        m_monitor->setTapEnabled(Tap::MouseMoved, true);
        roundTrip(*m_connection);
        QElapsedTimer clock;
        clock.start();
        // The steps alternate between left and right, so the pointer does not wander off during
        // the burst.
        for (int i = 0; i < 20; ++i)
            XTestFakeRelativeMotionEvent(m_driver, i % 2 ? 1 : -1, 0, 0);
        XSync(m_driver, False);
        QTRY_VERIFY(moves.size() >= 1);
        settle(m_driver, *m_connection);
        // At most one report per interval begun, however slowly the burst was handled.
        const qsizetype reports = moves.size();
        // The bound grows with the time taken: a burst handled within 40 ms allows 1 + 0 reports,
        // one that took 250 ms allows 1 + 2. A slow machine therefore does not fail the test.
        QVERIFY2(reports <= 1 + clock.elapsed() / 100,
            qPrintable(QStringLiteral("%1 reports in %2 ms").arg(reports).arg(clock.elapsed())));
        QTest::qWait(150); // the interval runs out
        XTestFakeRelativeMotionEvent(m_driver, 1, 0, 0);
        XSync(m_driver, False);
        // Motion after the interval has to be reported again, so the limit must not silence the
        // tap for good.
        QTRY_VERIFY(moves.size() > reports);
    }

    void mouseLocation()
    {
        XTestFakeMotionEvent(m_driver, 0, 321, 234, 0);
        XSync(m_driver, False);
        // The position is available although no tap was switched on.
        QCOMPARE(m_monitor->mouseLocation(), QPoint(321, 234));
    }

    void noTouchpadMeansNoTouchTap()
    {
        // The request is accepted but leaves the tap off; init() passes no touchpads to the
        // monitor.
        m_monitor->setTapEnabled(Tap::Touch, true);
        QVERIFY(!m_monitor->isTapEnabled(Tap::Touch));
    }

    void theShortcutFollowsThePreference()
    {
        store(kCtrlAltR);
        m_registrar->registerShortcut(kKey, [this] { ++m_presses; });
        // The grab is made within registerShortcut() from the stored preference, so it can be
        // checked without waiting.
        QCOMPARE(m_registrar->grabbedCombo(kKey), kCtrlAltR);
        chord({ XK_Control_L, XK_Alt_L, XK_r });
        QTRY_COMPARE(m_presses, 1);

        // With Caps Lock on, too.
        chord({ XK_Caps_Lock });
        // An X grab matches the exact modifier state, and Caps Lock is part of it, so the plain
        // combination alone would miss this press.
        chord({ XK_Control_L, XK_Alt_L, XK_r });
        QTRY_COMPARE(m_presses, 2);
        // Switches the lock off again, since its state stays on the server.
        chord({ XK_Caps_Lock });

        store(kShiftSuperF5);
        // Storing a new value is enough to move the grab; the shortcut is not registered a second
        // time.
        QCOMPARE(m_registrar->grabbedCombo(kKey), kShiftSuperF5);
        chord({ XK_Control_L, XK_Alt_L, XK_r });
        chord({ XK_Shift_L, XK_Super_L, XK_F5 });
        settle(m_driver, *m_connection);
        // The old chord was pressed too, so 2 + 1 = 3 shows that just the new one counted.
        QTRY_COMPARE(m_presses, 3);

        // Released: another program can take it now.
        m_registrar->unregisterShortcut(kKey);
        QVERIFY(!m_registrar->isTakenElsewhere(kShiftSuperF5));
    }

    // A keyboard mapping change (as a switch between keyboards sends) just before the chord
    // keeps the grab and loses no press.
    void aMappingChangeLosesNoPress()
    {
        store(kCtrlAltR);
        m_registrar->registerShortcut(kKey, [this] { ++m_presses; });
        int minCode = 0, maxCode = 0;
        XDisplayKeycodes(m_driver, &minCode, &maxCode);
        // The symbol goes on a key the shortcut does not use. It serves to make the server
        // announce a mapping change.
        KeySym sym = XK_F35;
        XChangeKeyboardMapping(m_driver, maxCode, 1, &sym, 1);
        // Sent at once, so the press follows close behind the announcement, while the registrar is
        // still dealing with it.
        chord({ XK_Control_L, XK_Alt_L, XK_r });
        QTRY_COMPARE(m_presses, 1);
        sym = NoSymbol;
        XChangeKeyboardMapping(m_driver, maxCode, 1, &sym, 1);
        chord({ XK_Control_L, XK_Alt_L, XK_r });
        QTRY_COMPARE(m_presses, 2);
        QCOMPARE(m_registrar->grabbedCombo(kKey), kCtrlAltR);
    }

    // A burst of mapping changes (xmodmap sends one per key) is settled once: y goes to a spare
    // key that another program grabs and comes back before the grab is made anew.
    void aBurstOfMappingChangesIsSettledOnce()
    {
        store(kCtrlAltY);
        m_registrar->registerShortcut(kKey, [this] { ++m_presses; });
        QSignalSpy refused(m_registrar.get(), &HotKeyRegistrar::shortcutRefused);
        KeyboardRemap remap(m_driver);
        const xcb_keycode_t y = remap.original(XK_y);
        const OtherClient other
            = grabElsewhere(remap.spare(), XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
        // Each change reaches the registrar before the next is made, without the event loop.
        remap.move(XK_y, y, remap.spare());
        roundTrip(*m_connection);
        m_connection->dispatchQueued();
        remap.move(XK_y, remap.spare(), y);
        roundTrip(*m_connection);
        m_connection->dispatchQueued();
        QTRY_VERIFY(!m_registrar->mappingChangePending());
        QCOMPARE(refused.size(), 0);
        QCOMPARE(m_registrar->grabbedCombo(kKey), kCtrlAltY);
        chordCodes({ code(XK_Control_L), code(XK_Alt_L), y });
        QTRY_COMPARE(m_presses, 1);
    }

    // y moves onto a key on which another program holds Ctrl+Alt: the grab cannot be made
    // again, so the shortcut is no longer counted as ours and the loss is reported once.
    void aRegrabRefusedAfterAMappingChangeClearsTheRegistration()
    {
        store(kCtrlAltY);
        m_registrar->registerShortcut(kKey, [this] { ++m_presses; });
        QSignalSpy refused(m_registrar.get(), &HotKeyRegistrar::shortcutRefused);
        KeyboardRemap remap(m_driver);
        const xcb_keycode_t spare = remap.spare();
        OtherClient other = grabElsewhere(spare, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
        QTest::ignoreMessage(
            QtWarningMsg, "the shortcut Ctrl+Alt+Y is already taken by another program");
        remap.move(XK_y, remap.original(XK_y), spare);
        QTRY_COMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toString(), kKey);
        QVERIFY(!m_registrar->grabbedCombo(kKey));
        QVERIFY(m_registrar->isTakenElsewhere(kCtrlAltY));
        // Every mapping change has arrived and been settled: nothing is left to report.
        roundTrip(*m_connection);
        m_connection->dispatchQueued();
        QTRY_VERIFY(!m_registrar->mappingChangePending());
        QCOMPARE(refused.size(), 1);

        // Once the other program lets go, choosing the shortcut again grabs it on its new key.
        // Its ungrab is waited for on its own connection: a disconnect is handled by the
        // server in its own time, after our round trip or before.
        letGo(other.get(), spare, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
        other.reset();
        QVERIFY(!m_registrar->isTakenElsewhere(kCtrlAltY));
        store(kCtrlAltY);
        QCOMPARE(m_registrar->grabbedCombo(kKey), kCtrlAltY);
        chordCodes({ code(XK_Control_L), code(XK_Alt_L), spare });
        QTRY_COMPARE(m_presses, 1);
    }

    void aHeldShortcutCountsOnce()
    {
        store(kCtrlAltR);
        m_registrar->registerShortcut(kKey, [this] { ++m_presses; });
        XkbSetAutoRepeatRate(m_driver, XkbUseCoreKbd, 100, 20);
        const QList<KeySym> keys { XK_Control_L, XK_Alt_L, XK_r };
        for (KeySym k : keys)
            XTestFakeKeyEvent(m_driver, XKeysymToKeycode(m_driver, k), True, 0);
        XSync(m_driver, False);
        // The server repeats r every 20 ms after 100 ms, to the grab: wait for several.
        const xcb_keycode_t r = code(XK_r);
        int repeats = 0;
        const auto counting = connect(m_connection.get(), &XcbConnection::event, this,
            [&repeats, r](const xcb_generic_event_t* event) {
                if ((event->response_type & 0x7f) == XCB_KEY_PRESS
                    && reinterpret_cast<const xcb_key_press_event_t*>(event)->detail == r)
                    ++repeats;
            });
        QTRY_VERIFY_WITH_TIMEOUT(repeats >= 5, 10000);
        disconnect(counting);
        for (auto it = keys.crbegin(); it != keys.crend(); ++it)
            XTestFakeKeyEvent(m_driver, XKeysymToKeycode(m_driver, *it), False, 0);
        settle(m_driver, *m_connection);
        QCOMPARE(m_presses, 1);
    }

    void aShortcutHeldElsewhere()
    {
        xcb_connection_t* other = xcb_connect(m_server->name().constData(), nullptr);
        // Hot keys are grabbed on the root window, so the competing grab has to be made there too.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
        const xcb_keycode_t t = XKeysymToKeycode(m_driver, XK_t);
        // The other program has to hold the key before the shortcut is registered.
        QVERIFY(!grabFails(other, root, t, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));

        store(kCtrlAltT);
        QTest::ignoreMessage(
            QtWarningMsg, "the shortcut Ctrl+Alt+T is already taken by another program");
        m_registrar->registerShortcut(kKey, [this] { ++m_presses; });
        QVERIFY(!m_registrar->grabbedCombo(kKey));
        QVERIFY(m_registrar->isTakenElsewhere(kCtrlAltT));

        // A free combination is probed and let go again.
        QVERIFY(!m_registrar->isTakenElsewhere(kCtrlAltY));
        const xcb_keycode_t y = XKeysymToKeycode(m_driver, XK_y);
        // The other program can grab Y now, which proves that the probe did not keep it.
        QVERIFY(!grabFails(other, root, y, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));

        // Our own combination is not counted, and its grab stays.
        store(kCtrlAltR);
        // The registrar holds this key itself, so the probe must neither count it as taken nor
        // release it.
        QVERIFY(!m_registrar->isTakenElsewhere(kCtrlAltR));
        chord({ XK_Control_L, XK_Alt_L, XK_r });
        QTRY_COMPARE(m_presses, 1);
        xcb_disconnect(other);
    }

    // Another program holds only the Num Lock variant: the grabs of the other variants, made
    // before the refusal was known, are let go again, so that the key stays free for others.
    void aGrabRefusedHalfWayIsRolledBack()
    {
        const quint16 numLock = quint16(XkbKeysymToModifiers(m_driver, XK_Num_Lock));
        QVERIFY(numLock != 0);
        const quint16 ctrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
        const xcb_keycode_t t = code(XK_t);
        OtherClient other = grabElsewhere(t, ctrlAlt | numLock);
        store(kCtrlAltT);
        QTest::ignoreMessage(
            QtWarningMsg, "the shortcut Ctrl+Alt+T is already taken by another program");
        m_registrar->registerShortcut(kKey, [this] { ++m_presses; });
        QVERIFY(!m_registrar->grabbedCombo(kKey));
        // The server has handled every ungrab the registrar sent before it answers this.
        roundTrip(*m_connection);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other.get())).data->root;
        for (const quint16 lock :
            { quint16(0), quint16(XCB_MOD_MASK_LOCK), quint16(numLock | XCB_MOD_MASK_LOCK) })
            QVERIFY2(!grabFails(other.get(), root, t, ctrlAlt | lock),
                qPrintable(QString::number(lock)));
        letGo(other.get(), t, XCB_MOD_MASK_ANY);
    }

    // An error of a request nobody waits for is logged with its codes, not handed on as an event.
    void asynchronousErrorsAreLogged()
    {
        QSignalSpy events(m_connection.get(), &XcbConnection::event);
        // The id is 2147483647, the resource named in the expected message, and no window has it.
        // The request is sent unchecked, so its error comes back in the event queue.
        xcb_map_window(m_connection->handle(), 0x7fffffff); // BadWindow (3) for MapWindow (8)
        // Still early enough: the error is not logged before the queue is dispatched below.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression("^X error 3 for request 8 minor 0 resource 2147483647$"));
        roundTrip(*m_connection);
        m_connection->dispatchQueued();
        QVERIFY(events.isEmpty());
    }

    void keysWithoutAnXKey()
    {
        QVERIFY(!X11KeySymbols::keysymForKeyCode(kVK_Function));
        QVERIFY(!X11KeySymbols::keysymForKeyCode(-3));
        QCOMPARE(X11KeySymbols::keyCodeForKeysym(XK_R), kVK_ANSI_R);
        QCOMPARE(X11KeySymbols::keysymForKeyCode(kVK_Ctrl), quint32(XK_Control_L));
        store(KeyCombo { kVK_Function, ModifierFlag::Ctrl });
        QTest::ignoreMessage(QtWarningMsg, "global shortcut: key code 63 has no X key");
        m_registrar->registerShortcut(kKey, [this] { ++m_presses; });
        QVERIFY(!m_registrar->grabbedCombo(kKey));
    }

    // Last: the server goes away and comes back on the same display.
    void theConnectionIsLostAndRestored()
    {
        store(kCtrlAltR);
        m_registrar->registerShortcut(kKey, [this] { ++m_presses; });
        m_monitor->setTapEnabled(Tap::MouseUp, true);
        m_monitor->setTapEnabled(Tap::MouseMoved, true);
        QSignalSpy disabled(m_monitor.get(), &InputMonitor::tapDisabledBySystem);

        const int display = m_server->display();
        // The driver goes first: by default Xlib exits the process when its server disappears.
        XCloseDisplay(m_driver);
        m_driver = nullptr;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("X connection lost"));
        m_server->stop();
        // One signal for each of the two taps that were on.
        QTRY_COMPARE(disabled.size(), 2);
        QVERIFY(!m_monitor->isTapEnabled(Tap::MouseUp));
        // Without a server, the queries give plain defaults instead of waiting for a reply: a null
        // point here, and not taken below.
        QCOMPARE(m_monitor->mouseLocation(), QPoint());
        m_monitor->setTapEnabled(Tap::MouseUp, false);
        QVERIFY(!m_registrar->isTakenElsewhere(kCtrlAltT));

        // The same display number, so that the name the connection was opened with is valid again.
        m_server->start(display);
        QVERIFY(m_server->isRunning());
        openDriver();
        QSignalSpy ups(m_monitor.get(), &InputMonitor::leftMouseUp);
        // A tap lost with the connection does not come back by itself; the caller switches it on
        // again.
        m_monitor->setTapEnabled(Tap::MouseUp, true);
        QVERIFY(m_monitor->isTapEnabled(Tap::MouseUp));
        roundTrip(*m_connection);
        click(1);
        QTRY_COMPARE(ups.size(), 1);
        // The shortcut was neither stored nor registered again, so the registrar has to renew the
        // grab on its own.
        chord({ XK_Control_L, XK_Alt_L, XK_r });
        QTRY_COMPARE(m_presses, 1);
    }

private:
    void openDriver()
    {
        m_driver = XOpenDisplay(m_server->name().constData());
        QVERIFY(m_driver);
    }
    void click(unsigned button)
    {
        XTestFakeButtonEvent(m_driver, button, True, 0);
        XTestFakeButtonEvent(m_driver, button, False, 0);
        XSync(m_driver, False);
    }
    void chord(const QList<KeySym>& keys)
    {
        for (KeySym k : keys)
            XTestFakeKeyEvent(m_driver, XKeysymToKeycode(m_driver, k), True, 0);
        for (auto it = keys.crbegin(); it != keys.crend(); ++it)
            XTestFakeKeyEvent(m_driver, XKeysymToKeycode(m_driver, *it), False, 0);
        XSync(m_driver, False);
    }
    xcb_keycode_t code(KeySym sym) const { return XKeysymToKeycode(m_driver, sym); }
    void chordCodes(const QList<xcb_keycode_t>& codes)
    {
        for (xcb_keycode_t c : codes)
            XTestFakeKeyEvent(m_driver, c, True, 0);
        for (auto it = codes.crbegin(); it != codes.crend(); ++it)
            XTestFakeKeyEvent(m_driver, *it, False, 0);
        XSync(m_driver, False);
    }
    // Another client holding the key with the modifiers; disconnect it to let go.
    OtherClient grabElsewhere(xcb_keycode_t key, quint16 mods)
    {
        OtherClient other(xcb_connect(m_server->name().constData(), nullptr), xcb_disconnect);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other.get())).data->root;
        [&] { QVERIFY(!grabFails(other.get(), root, key, mods)); }();
        return other;
    }
    static void letGo(xcb_connection_t* c, xcb_keycode_t key, quint16 mods)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_ungrab_key(c, key, root, mods);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    static bool grabFails(xcb_connection_t* c, xcb_window_t root, xcb_keycode_t key, quint16 mods)
    {
        xcb_generic_error_t* error = xcb_request_check(c,
            xcb_grab_key_checked(c, 1, root, mods, key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(error);
        return error != nullptr;
    }
    void store(const KeyCombo& combo)
    {
        m_preferences.setValue(kKey, ShortcutArchive::encode(combo));
    }

    std::unique_ptr<XvfbServer> m_server;
    // The connection that plays the user, separate from m_connection. It is null after the server
    // was stopped, until openDriver() runs again.
    Display* m_driver = nullptr;
    FakePreferences m_preferences;
    // Declared before the monitor and the registrar, so it is destroyed after them.
    std::unique_ptr<XcbConnection> m_connection;
    std::unique_ptr<XInputMonitor> m_monitor;
    std::unique_ptr<XcbHotKeyRegistrar> m_registrar;
    // Counts the calls of the registered handler; init() sets it back to 0.
    int m_presses = 0;
};

// No Qt platform plugin is loaded, so Qt itself opens no X connection beside those of the test.
QTEST_GUILESS_MAIN(tst_X11Input)
#include "tst_x11input.moc"
