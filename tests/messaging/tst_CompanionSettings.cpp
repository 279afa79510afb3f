// The companion's shared values: shipped defaults, and preferences that replace them.
#include "FakePreferences.h"
#include "messaging/CompanionSettings.h"

#include <QTest>

// Checks that the shared values come from Preferences when a usable string is stored there and
// from built-in defaults otherwise. Each test reads through the static accessors, which look at
// whatever instance Preferences::setInstance last installed. init puts m_preferences there, and
// cleanup empties it as well as uninstalling it, so a value stored for one data row cannot pass
// for the default of the next.
class CompanionSettingsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Preferences::setInstance(&m_preferences); }
    void cleanup()
    {
        m_preferences.clear();
        Preferences::setInstance(nullptr);
    }

    void shippedSaltsHaveTheProtocolShape()
    {
        const QString requestSalt = CompanionSettings::requestSalt();
        // size() counts UTF-16 units, not bytes. At least one unit must lie beyond ASCII, so text
        // that lost such characters on the way fails here.
        QCOMPARE(requestSalt.size(), 31);
        QVERIFY(std::any_of(
            requestSalt.begin(), requestSalt.end(), [](QChar c) { return c.unicode() > 0x7f; }));
        const QString replySalt = CompanionSettings::replySalt();
        QCOMPARE(replySalt.size(), 29);
        QVERIFY(std::all_of(replySalt.begin(), replySalt.end(),
            [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; }));
        QVERIFY(CompanionSettings::downloadUrl().endsWith(QLatin1String("#toolkit")));
        // An empty store must give the same salt again, which ties the values above to the
        // defaults and not to m_preferences.
        FakePreferences nothingStored;
        Preferences::setInstance(&nothingStored);
        QCOMPARE(CompanionSettings::requestSalt(), requestSalt);
        Preferences::setInstance(&m_preferences);
    }

    void preferencesReplaceTheDefaults_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("used");
        QTest::newRow("request salt")
            << CompanionSettings::kRequestSaltKey << QVariant("a") << true;
        QTest::newRow("reply salt") << CompanionSettings::kReplySaltKey << QVariant("b") << true;
        QTest::newRow("download page")
            << CompanionSettings::kDownloadUrlKey << QVariant("https://example.org/") << true;
        QTest::newRow("empty string") << CompanionSettings::kReplySaltKey << QVariant("") << false;
        QTest::newRow("not a string")
            << CompanionSettings::kRequestSaltKey << QVariant(12) << false;
    }
    void preferencesReplaceTheDefaults()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(bool, used);
        const auto read = [&key] {
            if (key == CompanionSettings::kRequestSaltKey)
                return CompanionSettings::requestSalt();
            if (key == CompanionSettings::kReplySaltKey)
                return CompanionSettings::replySalt();
            return CompanionSettings::downloadUrl();
        };
        // Taken before the store is written, as the unused rows expect it back: the stored number
        // 12 must give the shipped salt, not the text "12".
        const QString shipped = read();
        m_preferences.setValue(key, stored);
        QCOMPARE(read(), used ? stored.toString() : shipped);
    }

private:
    FakePreferences m_preferences;
};

QTEST_GUILESS_MAIN(CompanionSettingsTest)
#include "tst_CompanionSettings.moc"
