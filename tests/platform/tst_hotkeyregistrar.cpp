#include "FakePlatform.h"
#include "foundation/ShortcutArchive.h"
#include "foundation/VirtualKeys.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString kKey = QStringLiteral("GlobalShortcut");
const KeyCombo kCtrlShiftK { kVK_ANSI_K, ModifierFlag::Ctrl | ModifierFlag::Shift };
const KeyCombo kAltSpace { kVK_Space, ModifierFlag::Alt };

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
        QTest::addColumn<QList<KeyCombo>>("grabbed");

        QTest::newRow("absent") << QVariant() << QList<KeyCombo> {};
        QTest::newRow("shortcut") << QVariant(ShortcutArchive::encode(kCtrlShiftK))
                                  << QList<KeyCombo> { kCtrlShiftK };
        QTest::newRow("cleared") << QVariant(ShortcutArchive::encode(std::nullopt))
                                 << QList<KeyCombo> {};
        QTest::newRow("no key") << QVariant(
            ShortcutArchive::encode(KeyCombo { -1, ModifierFlag::Ctrl }))
                                << QList<KeyCombo> {};
        QTest::newRow("stray modifier bits are dropped") << QVariant(ShortcutArchive::encode(
            KeyCombo { kVK_ANSI_K, kCtrlShiftK.modifierFlags | ModifierFlag::CapsLock | 0x1 }))
                                                         << QList<KeyCombo> { kCtrlShiftK };
        QTest::newRow("not an archive") << QVariant(QByteArray("garbage")) << QList<KeyCombo> {};
        QTest::newRow("not data") << QVariant(QStringLiteral("Cmd+K")) << QList<KeyCombo> {};
    }
    void storedValue()
    {
        QFETCH(QVariant, stored);
        QFETCH(QList<KeyCombo>, grabbed);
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

        store(kCtrlShiftK);
        QCOMPARE(registrar().m_grabbed, QList<KeyCombo> { kCtrlShiftK });
        store(kAltSpace);
        QCOMPARE(registrar().m_grabbed, QList<KeyCombo> { kAltSpace });
        registrar().press(kCtrlShiftK);
        registrar().press(kAltSpace);
        QCOMPARE(m_presses, 1);

        m_platform->preferences.setValue(kKey, ShortcutArchive::encode(std::nullopt));
        QVERIFY(registrar().m_grabbed.isEmpty());
        store(kCtrlShiftK);
        m_platform->preferences.removeValue(kKey);
        QVERIFY(registrar().m_grabbed.isEmpty());

        // Other keys changing do not regrab.
        store(kCtrlShiftK);
        const int grabs = registrar().m_grabCalls;
        m_platform->preferences.setValue(QStringLiteral("swiftMode"), 1);
        store(kCtrlShiftK);
        QCOMPARE(registrar().m_grabCalls, grabs);
    }

    void registeringAgainReplaces()
    {
        store(kCtrlShiftK);
        int first = 0;
        registrar().registerShortcut(kKey, [&first] { ++first; });
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        QCOMPARE(registrar().m_grabbed, QList<KeyCombo> { kCtrlShiftK });
        registrar().press(kCtrlShiftK);
        QCOMPARE(first, 0);
        QCOMPARE(m_presses, 1);
    }

    void unregisterDropsTheGrabAndStopsWatching()
    {
        store(kCtrlShiftK);
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        registrar().unregisterShortcut(kKey);
        QVERIFY(registrar().m_grabbed.isEmpty());
        store(kAltSpace);
        QVERIFY(registrar().m_grabbed.isEmpty());
        QVERIFY(!registrar().grabbedCombo(kKey));
    }

    void aRefusedCombinationGrabsNothingUntilItChanges()
    {
        QSignalSpy refused(&registrar(), &HotKeyRegistrar::shortcutRefused);
        registrar().m_takenElsewhere = { kCtrlShiftK };
        store(kCtrlShiftK);
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        QVERIFY(!registrar().grabbedCombo(kKey));
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toString(), kKey);
        store(kAltSpace);
        QCOMPARE(registrar().grabbedCombo(kKey), kAltSpace);
        QCOMPARE(refused.size(), 1);
    }

    // A grab made anew that fails leaves no record of it: the combination counts as taken,
    // and choosing it again once it is free grabs it.
    void aGrabLostForGoodClearsTheRegistration()
    {
        store(kCtrlShiftK);
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        QSignalSpy refused(&registrar(), &HotKeyRegistrar::shortcutRefused);
        registrar().m_takenElsewhere = { kCtrlShiftK };
        registrar().restoreGrabs();
        QCOMPARE(refused.size(), 1);
        QVERIFY(!registrar().grabbedCombo(kKey));
        QVERIFY(registrar().isTakenElsewhere(kCtrlShiftK));
        registrar().press(kCtrlShiftK);
        QCOMPARE(m_presses, 0);

        registrar().m_takenElsewhere.clear();
        store(kCtrlShiftK);
        QCOMPARE(registrar().grabbedCombo(kKey), kCtrlShiftK);
        registrar().press(kCtrlShiftK);
        QCOMPARE(m_presses, 1);
    }

    void lostGrabsComeBack()
    {
        store(kCtrlShiftK);
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        registrar().loseGrabs();
        registrar().restoreGrabs();
        registrar().press(kCtrlShiftK);
        QCOMPARE(m_presses, 1);
    }

    void takenElsewhereSparesOurOwnGrab()
    {
        store(kCtrlShiftK);
        registrar().registerShortcut(kKey, [this] { ++m_presses; });
        registrar().m_takenElsewhere = { kAltSpace };

        QVERIFY(!registrar().isTakenElsewhere(kCtrlShiftK));
        QCOMPARE(registrar().m_probeCalls, 0);
        QVERIFY(registrar().isTakenElsewhere(kAltSpace));
        QVERIFY(!registrar().isTakenElsewhere(KeyCombo { kVK_F5, 0 }));
        QVERIFY(!registrar().isTakenElsewhere(KeyCombo {}));
        QCOMPARE(registrar().m_grabbed, QList<KeyCombo> { kCtrlShiftK });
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
