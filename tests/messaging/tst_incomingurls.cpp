// What the log says about incoming URLs and how fast one sender may send them.
#include "messaging/IncomingUrlPolicy.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "messaging/UrlRateLimit.h"

#include <QRegularExpression>
#include <QTest>

class tst_IncomingUrls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void logText_data();
    void logText();
    void refusalsNeverLogTheBody_data();
    void refusalsNeverLogTheBody();
    void rateLimit();
};

void tst_IncomingUrls::logText_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("text");
    QTest::newRow("short and printable") << "orvex-com:hello"
                                         << "orvex-com:hello";
    QTest::newRow("control character") << "orvex-com:a\x1b[2Jb"
                                       << "scheme orvex-com, 16 characters";
    QTest::newRow("long") << "orvex-com:" + QString(300, u'x')
                          << "scheme orvex-com, 310 characters";
    QTest::newRow("no scheme") << QString("\x01") << "no scheme, 1 characters";
    QTest::newRow("a scheme with a newline is none")
        << "ev\nil:" + QString(300, u'x') << "no scheme, 306 characters";
}

void tst_IncomingUrls::logText()
{
    QFETCH(QString, url);
    QFETCH(QString, text);
    QCOMPARE(IncomingUrlPolicy::logText(url), text);
}

void tst_IncomingUrls::refusalsNeverLogTheBody_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("line");
    const QString huge = "orvex-com:" + QString(IncomingUrlPolicy::kMaxUrlLength, u'\x07');
    QTest::newRow("too long")
        << huge
        << QString("refused URL (scheme orvex-com, %1 characters): too long").arg(huge.size());
    QTest::newRow("other scheme")
        << "http://secret\x01"
        << "refused URL (scheme http, 14 characters): the scheme is not orvex-com";
    QTest::newRow("not an action")
        << "orvex-com:%7Bsecret"
        << "refused URL (scheme orvex-com, 19 characters): the body is not an action";
}

void tst_IncomingUrls::refusalsNeverLogTheBody()
{
    QFETCH(QString, url);
    QFETCH(QString, line);
    KTSchemeCommunicationCenter center;
    center.setUrlSchemeForReceiving(QStringLiteral("orvex-com"));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("^" + QRegularExpression::escape(line) + "$"));
    QTest::failOnWarning(QRegularExpression("secret"));
    QVERIFY(!center.handleUrlString(url));
}

void tst_IncomingUrls::rateLimit()
{
    UrlRateLimit limit(3);
    QVERIFY(limit.admit(0));
    QVERIFY(limit.admit(10));
    QVERIFY(limit.admit(999));
    QVERIFY(!limit.admit(999));
    // A new second starts afresh.
    QVERIFY(limit.admit(1000));
    QVERIFY(limit.admit(1500));
    QVERIFY(limit.admit(1999));
    QVERIFY(!limit.admit(1999));
    QVERIFY(limit.admit(5000));
}

QTEST_GUILESS_MAIN(tst_IncomingUrls)
#include "tst_incomingurls.moc"
