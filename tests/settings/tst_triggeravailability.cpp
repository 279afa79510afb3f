#include "FakePlatform.h"
#include "foundation/ShortcutArchive.h"
#include "foundation/VirtualKeys.h"
#include "settings/ActivationTriggers.h"
#include "settings/TriggerAvailability.h"

#include <QTest>

using Access = Accessibility::TouchpadAccess;
Q_DECLARE_METATYPE(Access)
using Portal = DesktopShortcuts::State;
Q_DECLARE_METATYPE(Portal)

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
        qunsetenv("XDG_CURRENT_DESKTOP");
    }
    void cleanup()
    {
        m_platform.reset();
        qunsetenv("XDG_SESSION_TYPE");
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    void notice_data()
    {
        QTest::addColumn<Access>("access");
        QTest::addColumn<bool>("shortcut");
        QTest::addColumn<int>("gesture");
        QTest::addColumn<QString>("wayland"); // XDG_CURRENT_DESKTOP of a Wayland session
        QTest::addColumn<Portal>("portal");
        QTest::addColumn<QStringList>("says"); // parts of the notice; none: no notice
        QTest::addColumn<bool>("marked"); // the chosen trigger is marked unusable

        const QString noTouchpad = QStringLiteral("no touchpad was found");
        const QString group = QStringLiteral("\u201cinput\u201d group");
        const QString record = QStringLiteral("record a shortcut");
        const QString meanwhile = QStringLiteral("The shortcut works meanwhile");
        const QString pointer = QStringLiteral("Orvex sees the pointer only over X11 windows");
        const QString command = QStringLiteral("orvex --show-ring");
        const QString x11;
        const Portal none = Portal::NotOffered;

        QTest::newRow("first launch without a touchpad: nothing works")
            << Access::NoTouchpad << false << 1 << x11 << none << QStringList { noTouchpad, record }
            << true;
        QTest::newRow("touchpad not readable") << Access::NotPermitted << false << 4 << x11 << none
                                               << QStringList { group, record } << true;
        QTest::newRow("no touchpad, but a shortcut")
            << Access::NoTouchpad << true << 2 << x11 << none
            << QStringList { noTouchpad, meanwhile } << true;
        QTest::newRow("a readable touchpad")
            << Access::Readable << false << 1 << x11 << none << QStringList {} << false;
        QTest::newRow("the circle needs no touchpad")
            << Access::NoTouchpad << false << 5 << x11 << none << QStringList {} << false;
        QTest::newRow("shortcut only, none recorded")
            << Access::NoTouchpad << false << -1 << x11 << none << QStringList { record } << false;
        QTest::newRow("shortcut only, recorded")
            << Access::NoTouchpad << true << -1 << x11 << none << QStringList {} << false;
        QTest::newRow("sway: the extra button cannot work, the command is said in sway's terms")
            << Access::Readable << true << 7 << "sway" << none
            << QStringList { pointer, "bindsym Mod4+space exec " + command } << true;
        QTest::newRow("GNOME: the circle cannot work, a custom shortcut can")
            << Access::Readable << false << 5 << "ubuntu:GNOME" << none
            << QStringList { pointer, "Custom Shortcuts", command, record } << true;
        QTest::newRow("Hyprland: touchpad gestures read the touchpad itself")
            << Access::Readable << true << 1 << "Hyprland" << none
            << QStringList { "bind = SUPER, space, exec, " + command } << false;
        QTest::newRow("KDE, the portal refused: System Settings")
            << Access::Readable << true << -1 << "KDE" << Portal::Refused
            << QStringList { "System Settings", command } << false;
        QTest::newRow("KDE, bound through the portal: nothing to say")
            << Access::Readable << false << -1 << "KDE" << Portal::Bound << QStringList {} << false;
        QTest::newRow("another desktop, the portal asking the user")
            << Access::Readable << true << -1 << "Unity7" << Portal::Binding
            << QStringList { "may ask you to confirm" } << false;
        QTest::newRow("another desktop without a portal")
            << Access::Readable << true << -1 << "" << none
            << QStringList { "desktop's keyboard settings", command } << false;
    }
    void notice()
    {
        QFETCH(Access, access);
        QFETCH(bool, shortcut);
        QFETCH(int, gesture);
        QFETCH(QString, wayland);
        QFETCH(Portal, portal);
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
        if (!wayland.isNull()) {
            qputenv("XDG_SESSION_TYPE", "wayland");
            qputenv("XDG_CURRENT_DESKTOP", wayland.toUtf8());
        }
        m_platform->desktopShortcuts.setState(portal);

        QCOMPARE(TriggerAvailability::shortcutWorks(), shortcut || portal == Portal::Bound);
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
