#include "app/TranslationLoader.h"

#include <QCoreApplication>
#include <QTest>

class TranslationLoaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A language with texts is used; one without a file, or whose file has no text translated
    // yet, leaves every text English, Qt's own included.
    void theUsersLanguageOrEnglish_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("text");
        QTest::newRow("translated") << "nl_NL" << true << "Importeren";
        QTest::newRow("a region of it") << "nl_BE" << true << "Importeren";
        QTest::newRow("no file") << "sv_SE" << false << "Import";
        QTest::newRow("nothing translated yet") << "da_DK" << false << "Import";
        QTest::newRow("C") << "C" << false << "Import";
    }
    void theUsersLanguageOrEnglish()
    {
        QFETCH(QString, locale);
        QFETCH(bool, installed);
        QFETCH(QString, text);
        TranslationLoader loader(
            QLocale(locale), { QStringLiteral("/nonexistent"), QStringLiteral(TEST_TRANSLATIONS) });
        QCOMPARE(loader.install(*QCoreApplication::instance()), installed);
        QCOMPARE(loader.loadedFile().isEmpty(), !installed);
        QCOMPARE(QCoreApplication::translate("TranslationLoaderTest", "Import"), text);
    }
};

QTEST_GUILESS_MAIN(TranslationLoaderTest)
#include "tst_translationloader.moc"
