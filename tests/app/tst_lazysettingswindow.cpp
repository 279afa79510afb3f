#include "FakeDialogPresenter.h"
#include "FakePlatform.h"
#include "app/LazySettingsWindow.h"
#include "foundation/ShortcutArchive.h"
#include "foundation/VirtualKeys.h"
#include "preferences/SettingsWindowController.h"
#include "preferences/ShortcutRecorderView.h"
#include "settings/AppSettings.h"

#include <QTest>

// The settings window built on its first showing still shows what it missed before.
class tst_LazySettingsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<FakeDialogPresenter> m_dialogs;
    const QString m_key = QStringLiteral("GlobalShortcut");
    const KeyCombo m_ctrlAltY { kVK_ANSI_Y, ModifierFlag::Ctrl | ModifierFlag::Alt };
    const KeyCombo m_ctrlAltK { kVK_ANSI_K, ModifierFlag::Ctrl | ModifierFlag::Alt };

private Q_SLOTS:
    void init()
    {
        m_platform = std::make_unique<FakePlatform>();
        m_dialogs = std::make_unique<FakeDialogPresenter>();
    }
    void cleanup()
    {
        m_platform->hotKeyRegistrar.unregisterShortcut(m_key);
        AppSettings::sharedInstance().stopHandlers();
        m_dialogs.reset();
        m_platform.reset();
    }

    void theWindowIsBuiltOnItsFirstShowingOnly()
    {
        LazySettingsWindow window;
        QVERIFY(!window.controller());
        window.centerWindow();
        SettingsWindowController* built = window.controller();
        QVERIFY(built);
        window.showWindow();
        window.bringToFront();
        QCOMPARE(window.controller(), built);
        QVERIFY(built->window()->isVisible());
    }

    void aShortcutRefusedBeforeTheWindowIsShownAsTaken()
    {
        FakeHotKeyRegistrar& registrar = m_platform->hotKeyRegistrar;
        m_platform->preferences.setValue(m_key, ShortcutArchive::encode(m_ctrlAltY));
        registrar.m_takenElsewhere = { m_ctrlAltY };
        LazySettingsWindow window;
        registrar.registerShortcut(m_key, [] {});
        QVERIFY(!registrar.grabbedCombo(m_key));
        QVERIFY(!window.controller());

        window.showWindow();
        ShortcutRecorderView* recorder = window.controller()->shortcutView();
        QVERIFY(recorder->isShortcutRefused());
        QCOMPARE(recorder->shortcutValue(), m_ctrlAltY);
    }

    void aShortcutGrabbedSinceItsRefusalIsNotShownAsTaken()
    {
        FakeHotKeyRegistrar& registrar = m_platform->hotKeyRegistrar;
        m_platform->preferences.setValue(m_key, ShortcutArchive::encode(m_ctrlAltY));
        registrar.m_takenElsewhere = { m_ctrlAltY };
        LazySettingsWindow window;
        registrar.registerShortcut(m_key, [] {});
        m_platform->preferences.setValue(m_key, ShortcutArchive::encode(m_ctrlAltK));
        QCOMPARE(registrar.grabbedCombo(m_key), m_ctrlAltK);

        window.showWindow();
        ShortcutRecorderView* recorder = window.controller()->shortcutView();
        QVERIFY(!recorder->isShortcutRefused());
        QCOMPARE(recorder->shortcutValue(), m_ctrlAltK);
    }
};

QTEST_MAIN(tst_LazySettingsWindow)
#include "tst_lazysettingswindow.moc"
