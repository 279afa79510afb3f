#include "FakePlatform.h"
#include "foundation/ShortcutArchive.h"
#include "foundation/VirtualKeys.h"
#include "settings/ActivationTriggers.h"
#include "settings/TriggerAvailability.h"

#include <QTest>

using Access = Accessibility::TouchpadAccess;
Q_DECLARE_METATYPE(Access)

class tst_TriggerAvailability : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<FakePlatform> m_platform;

private Q_SLOTS:
    void init()
    {
        m_platform = std::make_unique<FakePlatform>();
        qunsetenv("XDG_SESSION_TYPE");
        qunsetenv("WAYLAND_DISPLAY");
    }
    void cleanup()
    {
        m_platform.reset();
        qunsetenv("XDG_SESSION_TYPE");
    }

    void notice_data()
    {
        QTest::addColumn<Access>("access");
        QTest::addColumn<bool>("shortcut");
        QTest::addColumn<int>("gesture");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<QStringList>("says"); // parts of the notice; none: no notice
        QTest::addColumn<bool>("marked"); // the chosen trigger is marked unusable

        const QString noTouchpad = QStringLiteral("no touchpad was found");
        const QString group = QStringLiteral("\u201cinput\u201d group");
        const QString record = QStringLiteral("record a shortcut");
        const QString meanwhile = QStringLiteral("The shortcut works meanwhile");
        const QString wayland = QStringLiteral("Wayland session");

        QTest::newRow("first launch without a touchpad: nothing works")
            << Access::NoTouchpad << false << 1 << false << QStringList { noTouchpad, record }
            << true;
        QTest::newRow("touchpad not readable")
            << Access::NotPermitted << false << 4 << false << QStringList { group, record } << true;
        QTest::newRow("no touchpad, but a shortcut")
            << Access::NoTouchpad << true << 2 << false << QStringList { noTouchpad, meanwhile }
            << true;
        QTest::newRow("a readable touchpad")
            << Access::Readable << false << 1 << false << QStringList {} << false;
        QTest::newRow("the circle needs no touchpad")
            << Access::NoTouchpad << false << 5 << false << QStringList {} << false;
        QTest::newRow("shortcut only, none recorded")
            << Access::NoTouchpad << false << -1 << false << QStringList { record } << false;
        QTest::newRow("shortcut only, recorded")
            << Access::NoTouchpad << true << -1 << false << QStringList {} << false;
        QTest::newRow("Wayland") << Access::Readable << true << 7 << true << QStringList { wayland }
                                 << false;
    }
    void notice()
    {
        QFETCH(Access, access);
        QFETCH(bool, shortcut);
        QFETCH(int, gesture);
        QFETCH(bool, wayland);
        QFETCH(QStringList, says);
        QFETCH(bool, marked);

        m_platform->accessibility.m_trusted = access == Access::Readable;
        m_platform->accessibility.m_problem = access;
        if (shortcut) {
            m_platform->preferences.setValue(ActivationTriggers::kShortcutPreferenceKey,
                ShortcutArchive::encode(KeyCombo { kVK_Space, ModifierFlag::Ctrl }));
            m_platform->hotKeyRegistrar.registerShortcut(
                ActivationTriggers::kShortcutPreferenceKey, [] {});
        }
        if (wayland)
            qputenv("XDG_SESSION_TYPE", "wayland");

        QCOMPARE(TriggerAvailability::shortcutWorks(), shortcut);
        const QString notice = TriggerAvailability::notice(GestureSetting(gesture));
        QCOMPARE(notice.isEmpty(), says.isEmpty());
        for (const QString& part : says)
            QVERIFY2(notice.contains(part), qPrintable(notice));
        QCOMPARE(
            !TriggerAvailability::problemWithGesture(GestureSetting(gesture)).isEmpty(), marked);
    }
};

QTEST_GUILESS_MAIN(tst_TriggerAvailability)
#include "tst_triggeravailability.moc"
