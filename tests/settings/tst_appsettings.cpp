#include "FakePlatform.h"
#include "SettingsChangeRecorder.h"
#include "foundation/ColorArchive.h"
#include "settings/AppSettings.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The getters by name, so that the read rules fit in one table.
qint64 read(AppSettings& s, const QString& getter)
{
    if (getter == QLatin1String("gestureSettings"))
        return qint64(s.gestureSettings());
    if (getter == QLatin1String("magnifySettings"))
        return s.magnifySettings();
    if (getter == QLatin1String("runningAppsStyle"))
        return qint64(s.runningAppsStyle());
    if (getter == QLatin1String("menuSizeSettings"))
        return qint64(s.menuSizeSettings());
    if (getter == QLatin1String("menuPositionSettings"))
        return qint64(s.menuPositionSettings());
    if (getter == QLatin1String("swiftMode"))
        return qint64(s.swiftMode());
    if (getter == QLatin1String("titleDisplay"))
        return qint64(s.titleDisplay());
    if (getter == QLatin1String("showFinder"))
        return s.showFileManager();
    if (getter == QLatin1String("launchAtLogin"))
        return s.launchAtLogin();
    if (getter == QLatin1String("launchedBefore"))
        return s.launchedBefore();
    qFatal("unknown getter");
}

} // namespace

class tst_AppSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void freshDomain();
    void readRules_data();
    void readRules();
    void runningAppsMigration_data();
    void runningAppsMigration();
    void settersWriteUnchecked();
    void notifications();
    void windowTint();
    void blacklist();
    void blacklistOfWrongType();
    void resetWritesTwoKeys();
    void launchAtLogin();

private:
    AppSettings& settings() { return AppSettings::sharedInstance(); }
    FakePlatform m_platform;
    QObject m_observer;
    std::unique_ptr<SettingsChangeRecorder> m_changes;
};

void tst_AppSettings::init()
{
    m_platform.preferences.clear();
    m_platform.loginItems.m_refuse = false;
    m_platform.loginItems.m_calls.clear();
    m_changes = std::make_unique<SettingsChangeRecorder>();
}

void tst_AppSettings::cleanup()
{
    m_changes.reset();
    settings().disconnect(&m_observer);
}

void tst_AppSettings::freshDomain()
{
    AppSettings& s = settings();
    QCOMPARE(s.gestureSettings(), GestureSetting::ThreeFingersResting);
    QCOMPARE(s.magnifySettings(), true);
    QCOMPARE(s.windowTintColor(), QColor(Qt::white));
    QVERIFY(!m_platform.preferences.value(QStringLiteral("runningAppsStyle")).isValid());
    QCOMPARE(s.runningAppsStyle(), RunningAppsStyle::Grey);
    QCOMPARE(m_platform.preferences.value(QStringLiteral("runningAppsStyle")).toInt(), 2);
    QCOMPARE(s.menuSizeSettings(), MenuSize::Small);
    QCOMPARE(s.menuPositionSettings(), MenuPosition::AroundPointer);
    QCOMPARE(s.swiftMode(), SwiftModeSetting::Off);
    QCOMPARE(s.titleDisplay(), TitleDisplay::HoveredItem);
    QCOMPARE(s.showFileManager(), true);
    QCOMPARE(s.blacklistedApplications(), QStringList());
    QCOMPARE(s.launchAtLogin(), false);
    QCOMPARE(s.launchedBefore(), false);
    // Reading wrote only the migrated key and announced nothing.
    QCOMPARE(
        m_platform.preferences.values().keys(), QStringList { QStringLiteral("runningAppsStyle") });
    QVERIFY(m_changes->announced.isEmpty());
}

// Each row stores a raw value past the setters and names the number its getter must give. Flags
// are expected as 0 or 1.
void tst_AppSettings::readRules_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<qint64>("expected");

    const QString g = QStringLiteral("gestureSettings");
    QTest::newRow("gesture 0 reads 1") << g << QVariant(0) << qint64(1);
    QTest::newRow("gesture -1") << g << QVariant(-1) << qint64(-1);
    QTest::newRow("gesture -2") << g << QVariant(-2) << qint64(1);
    QTest::newRow("gesture 9") << g << QVariant(9) << qint64(1);
    QTest::newRow("gesture 8") << g << QVariant(8) << qint64(8);
    QTest::newRow("gesture 5") << g << QVariant(qint64(5)) << qint64(5);
    // The shift binds before the or, giving 4294967299, whose low 32 bits are 3. A reader that cut
    // the value to int first would see a valid 3; the expected 1 shows that the range is checked
    // at full width.
    QTest::newRow("gesture beyond int") << g << QVariant(qint64(1) << 32 | 3) << qint64(1);
    QTest::newRow("gesture numeric string") << g << QVariant(QStringLiteral("3")) << qint64(3);
    QTest::newRow("gesture word") << g << QVariant(QStringLiteral("three")) << qint64(1);
    // The fraction is cut off, not rounded: 2.7 gives 2.
    QTest::newRow("gesture real") << g << QVariant(2.7) << qint64(2);
    // Neither NaN nor 1e300 has an integer value, and converting them in C++ is undefined, so both
    // must be caught before the conversion and read as the default.
    QTest::newRow("gesture NaN") << g << QVariant(std::nan("")) << qint64(1);
    QTest::newRow("gesture huge real") << g << QVariant(1e300) << qint64(1);
    // Text holding a number counts, but the same digit as raw bytes does not.
    QTest::newRow("gesture data") << g << QVariant(QByteArray("5")) << qint64(1);
    QTest::newRow("gesture array") << g << QVariant(QVariantList { 4 }) << qint64(1);

    const QString m = QStringLiteral("magnifySettings");
    QTest::newRow("magnify off") << m << QVariant(false) << qint64(0);
    // QVariant's own conversion would make this text true, since only an empty string, 0 and false
    // count as false there. The reader has to know the word NO.
    QTest::newRow("magnify NO string") << m << QVariant(QStringLiteral("NO")) << qint64(0);
    QTest::newRow("magnify 1") << m << QVariant(1) << qint64(1);

    const QString r = QStringLiteral("runningAppsStyle");
    QTest::newRow("style 1") << r << QVariant(1) << qint64(1);
    QTest::newRow("style 3") << r << QVariant(3) << qint64(3);
    // Valid styles run from 1 to 3, and a value on either side reads as 2.
    QTest::newRow("style 4") << r << QVariant(4) << qint64(2);
    QTest::newRow("style 0") << r << QVariant(0) << qint64(2);
    QTest::newRow("style string") << r << QVariant(QStringLiteral("x")) << qint64(2);

    const QString size = QStringLiteral("menuSizeSettings");
    QTest::newRow("size 0") << size << QVariant(0) << qint64(1);
    // Out of range means the default, not the nearest valid size: 5 reads as 1 and not as 4.
    QTest::newRow("size 5") << size << QVariant(5) << qint64(1);
    QTest::newRow("size 4") << size << QVariant(4) << qint64(4);
    QTest::newRow("size -3") << size << QVariant(-3) << qint64(1);

    const QString pos = QStringLiteral("menuPositionSettings");
    QTest::newRow("position 2") << pos << QVariant(2) << qint64(2);
    // Only 1 and 2 are positions; the neighbours on both sides read as 1.
    QTest::newRow("position 3") << pos << QVariant(3) << qint64(1);
    QTest::newRow("position 0") << pos << QVariant(0) << qint64(1);

    const QString swift = QStringLiteral("swiftMode");
    QTest::newRow("swift 2") << swift << QVariant(2) << qint64(2);
    // Here 0 is valid and also the default, so 3 and -1 both fall to 0.
    QTest::newRow("swift 3") << swift << QVariant(3) << qint64(0);
    QTest::newRow("swift -1") << swift << QVariant(-1) << qint64(0);

    const QString title = QStringLiteral("titleDisplay");
    QTest::newRow("title 1") << title << QVariant(1) << qint64(1);
    QTest::newRow("title 2") << title << QVariant(2) << qint64(0);
    // A stored flag is accepted where a number is wanted, and true counts as 1.
    QTest::newRow("title true") << title << QVariant(true) << qint64(1);

    QTest::newRow("finder off") << QStringLiteral("showFinder") << QVariant(false) << qint64(0);
    // A flag of the wrong type reads as off, although an absent showFinder reads as on.
    QTest::newRow("finder data") << QStringLiteral("showFinder") << QVariant(QByteArray())
                                 << qint64(0);
    QTest::newRow("login on") << QStringLiteral("launchAtLogin") << QVariant(true) << qint64(1);
    QTest::newRow("launched YES") << QStringLiteral("launchedBefore")
                                  << QVariant(QStringLiteral("YES")) << qint64(1);
}

void tst_AppSettings::readRules()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(qint64, expected);
    // The style rows store a value even when it is out of range, so the migration, which acts on
    // an absent key, stays out of this test.
    m_platform.preferences.setValue(key, stored);
    QCOMPARE(read(settings(), key), expected);
    // Reading never repairs the stored value.
    if (stored == stored) // NaN is unequal to itself
        QCOMPARE(m_platform.preferences.value(key), stored);
}

// With no style stored, the older flag decides: false gives 1, true or absent gives 2, and the
// result is written. A stored style stops the migration even when it is invalid. In the last row 4
// stays in the store and reads as 2, and the older false, which would have given 1, is ignored.
void tst_AppSettings::runningAppsMigration_data()
{
    QTest::addColumn<QVariant>("showRunningApps");
    QTest::addColumn<QVariant>("style");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QVariant>("storedAfter");
    QTest::newRow("hidden before") << QVariant(false) << QVariant() << 1 << QVariant(1);
    QTest::newRow("shown before") << QVariant(true) << QVariant() << 2 << QVariant(2);
    QTest::newRow("no older key") << QVariant() << QVariant() << 2 << QVariant(2);
    QTest::newRow("style wins") << QVariant(false) << QVariant(3) << 3 << QVariant(3);
    QTest::newRow("bad style kept") << QVariant(false) << QVariant(4) << 2 << QVariant(4);
}

void tst_AppSettings::runningAppsMigration()
{
    QFETCH(QVariant, showRunningApps);
    QFETCH(QVariant, style);
    QFETCH(int, reads);
    QFETCH(QVariant, storedAfter);
    if (showRunningApps.isValid())
        m_platform.preferences.setValue(QStringLiteral("showRunningApps"), showRunningApps);
    if (style.isValid())
        m_platform.preferences.setValue(QStringLiteral("runningAppsStyle"), style);
    QCOMPARE(settings().runningAppsStyle(), RunningAppsStyle(reads));
    QCOMPARE(m_platform.preferences.value(QStringLiteral("runningAppsStyle")).toInt(),
        storedAfter.toInt());
    QCOMPARE(m_platform.preferences.value(QStringLiteral("showRunningApps")), showRunningApps);
    QVERIFY(m_changes->announced.isEmpty());
}

void tst_AppSettings::settersWriteUnchecked()
{
    AppSettings& s = settings();
    s.setMenuSizeSettings(MenuSize(9));
    s.setSwiftMode(SwiftModeSetting(-4));
    s.setTitleDisplay(TitleDisplay(7));
    s.setRunningAppsStyle(RunningAppsStyle(0));
    s.setMenuPositionSettings(MenuPosition(5));
    QCOMPARE(m_platform.preferences.value(QStringLiteral("menuSizeSettings")).toInt(), 9);
    QCOMPARE(m_platform.preferences.value(QStringLiteral("swiftMode")).toInt(), -4);
    QCOMPARE(m_platform.preferences.value(QStringLiteral("titleDisplay")).toInt(), 7);
    QCOMPARE(m_platform.preferences.value(QStringLiteral("menuPositionSettings")).toInt(), 5);
    QCOMPARE(s.menuSizeSettings(), MenuSize::Small);
    QCOMPARE(s.swiftMode(), SwiftModeSetting::Off);
    QCOMPARE(s.titleDisplay(), TitleDisplay::HoveredItem);
    QCOMPARE(s.runningAppsStyle(), RunningAppsStyle::Grey);
    QCOMPARE(s.menuPositionSettings(), MenuPosition::AroundPointer);
}

// Each of the five posts once per call, after the write, also for an unchanged value; the
// other setters post nothing.
void tst_AppSettings::notifications()
{
    AppSettings& s = settings();
    QVariant seenValue;
    connect(&s, &AppSettings::menuSizeSettingsChanged, &m_observer,
        [&] { seenValue = m_platform.preferences.value(QStringLiteral("menuSizeSettings")); });
    s.setMenuSizeSettings(MenuSize::Large);
    QCOMPARE(seenValue.toInt(), 3); // written before the announcement

    m_changes->announced.clear();
    s.setMagnifySettings(true);
    s.setMagnifySettings(true);
    s.setWindowTintColor(Qt::red);
    s.setRunningAppsStyle(RunningAppsStyle::Colour);
    s.setMenuSizeSettings(MenuSize::Large);
    s.setShowFileManager(false);
    QCOMPARE(m_changes->announced,
        QStringList({ SettingsChange::Magnify, SettingsChange::Magnify, SettingsChange::WindowTint,
            SettingsChange::RunningAppsStyle, SettingsChange::MenuSize,
            SettingsChange::ShowFileManager }));

    m_changes->announced.clear();
    s.setMenuPositionSettings(MenuPosition::ScreenCentre);
    s.setSwiftMode(SwiftModeSetting::AllItems);
    s.setTitleDisplay(TitleDisplay::AllItems);
    s.setLaunchAtLogin(false);
    s.setLaunchedBefore(true);
    s.addBlacklistedApplication(QStringLiteral("/usr/share/applications/x.desktop"));
    s.removeBlacklistedApplication(QStringLiteral("/usr/share/applications/x.desktop"));
    s.reset();
    QVERIFY(m_changes->announced.isEmpty());
}

void tst_AppSettings::windowTint()
{
    AppSettings& s = settings();
    const QString key = QStringLiteral("windowTintColor");
    // Bytes that do not decode and text instead of bytes both give white. The word red is not
    // taken as a colour name.
    m_platform.preferences.setValue(key, QByteArray("not an archive"));
    QCOMPARE(s.windowTintColor(), QColor(Qt::white));
    m_platform.preferences.setValue(key, QStringLiteral("red"));
    QCOMPARE(s.windowTintColor(), QColor(Qt::white));

    const QColor tint = QColor::fromRgbF(0.2f, 0.4f, 0.6f, 1.0f);
    s.setWindowTintColor(tint);
    const QByteArray stored = m_platform.preferences.value(key).toByteArray();
    // A failed decoding would give an empty optional, which is unequal to one holding the tint.
    // The comparison is exact, so the archive has to keep every component as QColor stores it.
    QCOMPARE(ColorArchive::decode(stored), std::optional<QColor>(tint));
    QCOMPARE(s.windowTintColor(), tint);
}

void tst_AppSettings::blacklist()
{
    AppSettings& s = settings();
    const QString a = QStringLiteral("/usr/share/applications/a.desktop");
    const QString b = QStringLiteral("/opt/b");
    s.addBlacklistedApplication(a);
    s.addBlacklistedApplication(b);
    // Adding a listed path again changes nothing: it is neither doubled nor moved behind b.
    s.addBlacklistedApplication(a);
    QCOMPARE(s.blacklistedApplications(), QStringList({ a, b }));

    // The list handed out is the caller's own. Changing it must not reach the store, which only
    // the add and remove methods alter.
    QStringList copy = s.blacklistedApplications();
    copy.append(QStringLiteral("/elsewhere"));
    copy.removeAll(a);
    QCOMPARE(s.blacklistedApplications(), QStringList({ a, b }));

    // Written back even when nothing changed.
    const int writes = m_platform.preferences.writes();
    s.removeBlacklistedApplication(QStringLiteral("/not/listed"));
    QCOMPARE(m_platform.preferences.writes(), writes + 1);
    QCOMPARE(s.blacklistedApplications(), QStringList({ a, b }));

    // Duplicates someone else stored go together.
    m_platform.preferences.setValue(QStringLiteral("blacklistedApps"), QVariantList { a, b, a });
    // Removing takes out every match, not just the first: a, b, a leaves b.
    s.removeBlacklistedApplication(a);
    QCOMPARE(s.blacklistedApplications(), QStringList({ b }));
    // The array must be written back as a variant list, the type it had in the store, and not as a
    // QStringList.
    QCOMPARE(m_platform.preferences.value(QStringLiteral("blacklistedApps")).typeId(),
        QMetaType::QVariantList);
}

void tst_AppSettings::blacklistOfWrongType()
{
    AppSettings& s = settings();
    const QString key = QStringLiteral("blacklistedApps");
    // The second value has a single bad entry, the 3, and still reads as empty: the list is taken
    // whole or not at all.
    for (const QVariant& bad :
        { QVariant(QStringLiteral("/a")), QVariant(QVariantList { QStringLiteral("/a"), 3 }),
            QVariant(QVariantMap { { QStringLiteral("x"), 1 } }) }) {
        m_platform.preferences.setValue(key, bad);
        QCOMPARE(s.blacklistedApplications(), QStringList());
    }
    // The store still holds the map from the last round. Adding starts from the empty list that
    // was read and replaces the map.
    s.addBlacklistedApplication(QStringLiteral("/b"));
    QCOMPARE(m_platform.preferences.value(key), QVariant(QVariantList { QStringLiteral("/b") }));
}

void tst_AppSettings::resetWritesTwoKeys()
{
    AppSettings& s = settings();
    s.setGestureSettings(GestureSetting::PointerCircle);
    s.setMagnifySettings(false);
    s.setSwiftMode(SwiftModeSetting::RunningAppsOnly);
    m_changes->announced.clear();
    s.reset();
    QCOMPARE(m_platform.preferences.value(QStringLiteral("gestureSettings")).toInt(), 1);
    QCOMPARE(m_platform.preferences.value(QStringLiteral("magnifySettings")), QVariant(true));
    QCOMPARE(s.swiftMode(), SwiftModeSetting::RunningAppsOnly);
    QVERIFY(m_changes->announced.isEmpty());
}

void tst_AppSettings::launchAtLogin()
{
    AppSettings& s = settings();
    s.setLaunchAtLogin(true);
    // The fake records each request in order, so this shows that the setter passes the wish on to
    // the system exactly once.
    QCOMPARE(m_platform.loginItems.m_calls, QList<bool> { true });
    QVERIFY(m_platform.loginItems.m_enabled);
    QVERIFY(s.launchAtLogin());

    s.setLaunchAtLogin(false);
    QCOMPARE(m_platform.loginItems.m_calls, QList<bool>({ true, false }));
    QVERIFY(!s.launchAtLogin());

    // The system refuses: the setting reads off so the settings window can say so.
    m_platform.loginItems.m_refuse = true;
    // Passing true must end with false in both the getter and the store: the setting records what
    // the system granted, not what was asked.
    s.setLaunchAtLogin(true);
    QVERIFY(!s.launchAtLogin());
    QCOMPARE(m_platform.preferences.value(QStringLiteral("launchAtLogin")), QVariant(false));
}

QTEST_MAIN(tst_AppSettings)
#include "tst_appsettings.moc"
