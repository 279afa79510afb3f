#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QThread>

class SingleInstanceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondInstanceHandsItsUrlsOver()
    {
        SingleInstance first(QStringLiteral(":7"));
        QVERIFY(first.claim());
        QStringList received;
        first.setUrlHandler([&received](const QString& url) { received.append(url); });

        // Both flags start at the value that fails the test, so a thread that got nowhere cannot
        // pass.
        bool confirmed = false;
        bool claimedToo = true;
        std::unique_ptr<QThread> second(QThread::create([&] {
            SingleInstance other(QStringLiteral(":7"));
            // Claiming fails while the first instance holds the key, yet the same object can still
            // send.
            claimedToo = other.claim();
            confirmed = other.sendToRunningInstance(
                { QStringLiteral("orvex-com:one"), QStringLiteral("orvex-com:t\nwo") });
        }));
        second->start();
        QTRY_VERIFY(second->isFinished());
        QVERIFY(!claimedToo);
        QVERIFY(confirmed);
        // A line break cannot split one URL into two.
        QCOMPARE(received, (QStringList { "orvex-com:one", "orvex-com:t wo" }));
    }

    void displayKeys_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << ":0"
                               << ":0";
        QTest::newRow("screen number") << ":0.0"
                                       << ":0";
        QTest::newRow("unix socket") << "unix:1"
                                     << ":1";
        QTest::newRow("localhost") << "localhost:10.0"
                                   << ":10";
        QTest::newRow("remote host") << "box:2.1"
                                     << "box:2";
        QTest::newRow("not a display name") << "weird"
                                            << "weird";
    }
    void displayKeys()
    {
        QFETCH(QString, display);
        QFETCH(QString, key);
        QCOMPARE(SingleInstance::keyForDisplay(display), key);
    }

    void displaysAreSeparate()
    {
        SingleInstance a(QStringLiteral(":1"));
        SingleInstance b(QStringLiteral(":2"));
        // Both claims hold at the same time, as for two sessions of one user on different
        // displays.
        QVERIFY(a.claim());
        QVERIFY(b.claim());
        QVERIFY(a.socketPath() != b.socketPath());
    }

    void theInstanceGoesWithItsOwner()
    {
        {
            SingleInstance a(QStringLiteral(":3"));
            QVERIFY(a.claim());
        }
        // The first owner was destroyed at the end of the block, and that alone must free the key
        // for the next.
        SingleInstance b(QStringLiteral(":3"));
        QVERIFY(b.claim());
    }

    void noRunningInstanceMeansNoConfirmation()
    {
        // Never claims the key, so there is nobody to send to and the call has to report failure.
        SingleInstance lonely(QStringLiteral(":4"));
        QVERIFY(!lonely.sendToRunningInstance({ QStringLiteral("orvex-com:") }, 300));
    }

    void urlsWaitForAHandler()
    {
        SingleInstance a(QStringLiteral(":5"));
        // No claim and no handler yet: the URL is kept, and setting the handler below delivers it
        // first.
        a.enqueueUrl(QStringLiteral("orvex-com:early"));
        QStringList received;
        a.setUrlHandler([&received](const QString& url) { received.append(url); });
        a.enqueueUrl(QStringLiteral("orvex-com:late"));
        // Compared without waiting, so both deliveries have to happen inside the calls, in the
        // order the URLs were queued.
        QCOMPARE(received, (QStringList { "orvex-com:early", "orvex-com:late" }));
    }

    void theSocketIsPrivate()
    {
        SingleInstance a(QStringLiteral(":6"));
        QVERIFY(a.claim());
        const QFile::Permissions p = QFile::permissions(a.socketPath());
        QVERIFY(p & QFile::WriteOwner);
        QVERIFY(!(p & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther)));
    }
};

// A core application is enough: sockets and timers need an event loop but no display.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
