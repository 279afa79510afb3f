#include "foundation/FileNames.h"

#include <QTest>

// File names as bytes: what the system gives comes back to it unchanged, and people see
// U+FFFD where a name is not UTF-8.
class tst_FileNames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("raw");
        QTest::newRow("UTF-8") << QByteArray("/home/u/caf\xc3\xa9 \xf0\x9f\x98\x80.txt")
                               << QString::fromUtf8("/home/u/caf\xc3\xa9 \xf0\x9f\x98\x80.txt")
                               << false;
        QTest::newRow("Latin-1 byte") << QByteArray("/home/u/caf\xe9.txt")
                                      << QString::fromUtf8("/home/u/caf\xef\xbf\xbd.txt") << true;
        QTest::newRow("bytes of a surrogate, an overlong, a cut sequence")
            << QByteArray("/\xed\xa0\x80/\xc0\xaf/\xe2\x82")
            << QStringLiteral("/\uFFFD\uFFFD\uFFFD/\uFFFD\uFFFD/\uFFFD\uFFFD") << true;
        QTest::newRow("newline") << QByteArray("/tmp/a\nb") << QStringLiteral("/tmp/a\nb") << false;
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(bool, raw);
        const QString path = FileNames::decode(bytes);
        QCOMPARE(FileNames::encode(path), bytes);
        QCOMPARE(FileNames::hasRawBytes(path), raw);
        QCOMPARE(FileNames::displayName(path), shown);
        const QUrl url = FileNames::toUrl(path);
        QCOMPARE(url.scheme(), QStringLiteral("file"));
        QCOMPARE(FileNames::pathBytes(url), bytes);
        QCOMPARE(FileNames::pathBytes(QUrl::fromEncoded(url.toEncoded())), bytes);
    }
};

QTEST_GUILESS_MAIN(tst_FileNames)
#include "tst_filenames.moc"
