// The companion's shared values: shipped defaults, and preferences that replace them.
#include "FakePreferences.h"
#include "messaging/CompanionSettings.h"

#include <QTest>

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

    // The companion knows these values: a change here breaks every installed companion.
    void shippedValues()
    {
        const QString requestSalt = CompanionSettings::requestSalt();
        QCOMPARE(requestSalt,
            QStringLiteral("Orvex\u00b7ring\u2192toolkit\u00a7Ksty72uQ\u00ab\u03a9\u00e9\u221e"));
        QCOMPARE(requestSalt.size(), 31);
        QCOMPARE(CompanionSettings::replySalt(), QStringLiteral("fNA9dQapWxVE80xTyCEYTuSL1fN5m"));
        QCOMPARE(CompanionSettings::downloadUrl(), QStringLiteral("https://orvex.app/#toolkit"));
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
        const QString shipped = read();
        m_preferences.setValue(key, stored);
        QCOMPARE(read(), used ? stored.toString() : shipped);
    }

private:
    FakePreferences m_preferences;
};

QTEST_GUILESS_MAIN(CompanionSettingsTest)
#include "tst_companionsettings.moc"
