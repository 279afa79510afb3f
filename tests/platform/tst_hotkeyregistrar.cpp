/*
 * Drives the binding between a preference key and a grabbed key combination. A test stores an
 * encoded combination in the fake platform's preferences, registers an action for the key and then
 * reads from the fake registrar what is grabbed. Simulated presses run the action, which raises a
 * counter. Values are stored both before and after registration, because the registrar must read
 * what is there and also follow later changes.
 */
#include "FakePlatform.h"
#include "foundation/ShortcutArchive.h"
#include "foundation/VirtualKeys.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString kKey = QStringLiteral("GlobalShortcut");
const KeyCombo kCmdShiftK { kVK_ANSI_K, ModifierFlag::Command | ModifierFlag::Shift };
const KeyCombo kOptSpace { kVK_Space, ModifierFlag::Option };

} // namespace

// The preference binding of the registrar, over the fake system side.
class tst_HotKeyRegistrar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test and every data row, so no grab, stored value or count carries over.
    void init()
    {
        m_platform = std::make_unique<FakePlatform>();
        m_presses = 0;
    }
    void cleanup() { m_platform.reset(); }

    void storedValue_data()
    {
        QTest::addColumn<QVariant>("stored");
        // Holds one combination or none. The test also takes the expected number of presses from
        // its size.
        QTest::addColumn<QList<KeyCombo>>("grabbed");

        QTest::newRow("absent") << QVariant() << QList<KeyCombo> {};
        QTest::newRow("shortcut") << QVariant(ShortcutArchive::encode(kCmdShiftK))
                                  << QList<KeyCombo> { kCmdShiftK };
        QTest::newRow("cleared") << QVariant(ShortcutArchive::encode(std::nullopt))
                                 << QList<KeyCombo> {};
        // Key code -1 means that no key was chosen; modifiers alone must not be grabbed.
        QTest::newRow("no key") << QVariant(
            ShortcutArchive::encode(KeyCombo { -1, ModifierFlag::Command }))
                                << QList<KeyCombo> {};
        // Caps Lock and the bit 0x1 are added to the flags, yet the grab must equal kCmdShiftK
        // exactly.
        QTest::newRow("stray modifier bits are dropped") << QVariant(ShortcutArchive::encode(
            KeyCombo { kVK_ANSI_K, kCmdShiftK.modifierFlags | ModifierFlag::CapsLock | 0x1 }))
                                                         << QList<KeyCombo> { kCmdShiftK };
        QTest::newRow("not an archive") << QVariant(QByteArray("garbage")) << QList<KeyCombo> {};
        // A string instead of the byte array an archive is stored as. It must be ignored rather
        // than parsed as text.
        QTest::newRow("not data") << QVariant(QStringLiteral("Cmd+K")) << QList<KeyCombo> {};
    }
    void storedValue()
    {
        QFETCH(QVariant, stored);
        QFETCH(QList<KeyCombo>, grabbed);
        // An invalid variant stands for a key that was never set, so nothing is stored for it.
        if (stored.isValid())
            m_platform->preferences.setValue(kKey, stored);
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        QCOMPARE(registrar().m_grabbed, grabbed);
        QCOMPARE(registrar().grabbedCombo(kKey).has_value(), !grabbed.isEmpty());
        for (const KeyCombo& combo : grabbed)
            registrar().press(combo);
        QCOMPARE(m_presses, grabbed.size());
    }

    void followsThePreference()
    {
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        QVERIFY(registrar().m_grabbed.isEmpty());

        store(kCmdShiftK);
        QCOMPARE(registrar().m_grabbed, QList<KeyCombo> { kCmdShiftK });
        store(kOptSpace);
        QCOMPARE(registrar().m_grabbed, QList<KeyCombo> { kOptSpace });
        // The old combination was released when the new one was grabbed, so only the second press
        // counts.
        registrar().press(kCmdShiftK);
        registrar().press(kOptSpace);
        QCOMPARE(m_presses, 1);

        // A stored "no shortcut" and a removed key are different states of the preferences, and
        // both must release the grab.
        m_platform->preferences.setValue(kKey, ShortcutArchive::encode(std::nullopt));
        QVERIFY(registrar().m_grabbed.isEmpty());
        store(kCmdShiftK);
        m_platform->preferences.removeValue(kKey);
        QVERIFY(registrar().m_grabbed.isEmpty());

        // Other keys changing do not regrab.
        store(kCmdShiftK);
        // The count is taken once the grab is in place. An unrelated key and the same combination
        // stored again must both leave it unchanged.
        const int grabs = registrar().m_grabCalls;
        m_platform->preferences.setValue(QStringLiteral("swiftMode"), 1);
        store(kCmdShiftK);
        QCOMPARE(registrar().m_grabCalls, grabs);
    }

    void registeringAgainReplaces()
    {
        store(kCmdShiftK);
        int first = 0;
        registrar().registerShortcut(kKey, [&first] { ++first; });
        // The second registration takes over the key: the combination is still grabbed once, and
        // only the new action runs.
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        QCOMPARE(registrar().m_grabbed, QList<KeyCombo> { kCmdShiftK });
        registrar().press(kCmdShiftK);
        QCOMPARE(first, 0);
        QCOMPARE(m_presses, 1);
    }

    void unregisterDropsTheGrabAndStopsWatching()
    {
        store(kCmdShiftK);
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        registrar().unregisterShortcut(kKey);
        QVERIFY(registrar().m_grabbed.isEmpty());
        // Were the key still watched, this change would grab kOptSpace.
        store(kOptSpace);
        QVERIFY(registrar().m_grabbed.isEmpty());
        QVERIFY(!registrar().grabbedCombo(kKey));
    }

    void aRefusedCombinationGrabsNothingUntilItChanges()
    {
        // The spy has to exist before registration, since the refusal is reported from there.
        QSignalSpy refused(&registrar(), &HotKeyRegistrar::shortcutRefused);
        registrar().m_takenElsewhere = { kCmdShiftK };
        store(kCmdShiftK);
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        QVERIFY(!registrar().grabbedCombo(kKey));
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toString(), kKey);
        // A changed value leads to a new attempt, which succeeds here and so adds no second
        // refusal.
        store(kOptSpace);
        QCOMPARE(registrar().grabbedCombo(kKey), kOptSpace);
        QCOMPARE(refused.size(), 1);
    }

    // A grab made anew that fails leaves no record of it: the combination counts as taken,
    // and choosing it again once it is free grabs it.
    void aGrabLostForGoodClearsTheRegistration()
    {
        store(kCmdShiftK);
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        // Created after the first, successful grab, so it counts only the failure in restoreGrabs.
        QSignalSpy refused(&registrar(), &HotKeyRegistrar::shortcutRefused);
        registrar().m_takenElsewhere = { kCmdShiftK };
        registrar().restoreGrabs();
        QCOMPARE(refused.size(), 1);
        QVERIFY(!registrar().grabbedCombo(kKey));
        // With the registration's grab gone, the combination is no longer our own, so it is
        // reported as taken.
        QVERIFY(registrar().isTakenElsewhere(kCmdShiftK));
        registrar().press(kCmdShiftK);
        QCOMPARE(m_presses, 0);

        registrar().m_takenElsewhere.clear();
        // The stored value is the same as before. It leads to a new grab only because none is
        // held; with a live grab it would cause no call, as followsThePreference shows.
        store(kCmdShiftK);
        QCOMPARE(registrar().grabbedCombo(kKey), kCmdShiftK);
        registrar().press(kCmdShiftK);
        QCOMPARE(m_presses, 1);
    }

    void lostGrabsComeBack()
    {
        store(kCmdShiftK);
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        registrar().loseGrabs();
        registrar().restoreGrabs();
        // The press reaches the action again without a new registration, so the action outlives
        // the loss of its grab.
        registrar().press(kCmdShiftK);
        QCOMPARE(m_presses, 1);
    }

    void takenElsewhereSparesOurOwnGrab()
    {
        store(kCmdShiftK);
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        registrar().m_takenElsewhere = { kOptSpace };

        QVERIFY(!registrar().isTakenElsewhere(kCmdShiftK));
        // Our own combination is answered without probing the system, where our own grab could
        // look like someone else's.
        QCOMPARE(registrar().m_probeCalls, 0);
        QVERIFY(registrar().isTakenElsewhere(kOptSpace));
        QVERIFY(!registrar().isTakenElsewhere(KeyCombo { kVK_F5, 0 }));
        QVERIFY(!registrar().isTakenElsewhere(KeyCombo {}));
        // Probing other combinations must leave the existing grab in place.
        QCOMPARE(registrar().m_grabbed, QList<KeyCombo> { kCmdShiftK });
    }

private:
    // Valid only between init and cleanup, while m_platform exists.
    FakeHotKeyRegistrar& registrar() { return m_platform->hotKeyRegistrar; }
    void store(const KeyCombo& combo)
    {
        m_platform->preferences.setValue(kKey, ShortcutArchive::encode(combo));
    }

    std::unique_ptr<FakePlatform> m_platform;
    int m_presses = 0;
};

QTEST_GUILESS_MAIN(tst_HotKeyRegistrar)
#include "tst_hotkeyregistrar.moc"
