#include "foundation/FileDescriptor.h"
#include "messaging/IncomingUrlPolicy.h"
#include "messaging/InstanceConnection.h"
#include "messaging/SingleInstance.h"
#include "messaging/UnixStreamClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace {

// Sends urls from another thread, as a second orvex would, and waits for it to finish.
bool sendFromAnotherInstance(const QString& key, const QStringList& urls, int timeoutMs = 5000)
{
    bool confirmed = false;
    std::unique_ptr<QThread> second(QThread::create([&] {
        SingleInstance other(key);
        confirmed = other.sendToRunningInstance(urls, timeoutMs);
    }));
    second->start();
    while (!second->isFinished())
        QTest::qWait(10);
    return confirmed;
}

// Sends bytes as a peer that speaks no orvex would, from another thread, and returns its answer,
// or nothing when the connection was closed unanswered.
std::optional<QByteArray> sendRaw(const QString& path, const QByteArray& bytes)
{
    std::optional<QByteArray> answer;
    std::unique_ptr<QThread> peer(QThread::create([&] {
        UnixStreamClient socket;
        const QDeadlineTimer deadline(InstanceConnection::kLineTimeoutMs + 5000);
        if (socket.connectTo(path) && socket.write(bytes, deadline))
            answer = socket.readLine(deadline);
    }));
    peer->start();
    while (!peer->isFinished())
        QTest::qWait(10);
    return answer;
}

} // namespace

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

        bool confirmed = false;
        bool claimedToo = true;
        std::unique_ptr<QThread> second(QThread::create([&] {
            SingleInstance other(QStringLiteral(":7"));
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

    void idleConnectionsAreCappedAndTimedOut()
    {
        SingleInstance first(QStringLiteral(":8"));
        QVERIFY(first.claim());
        QStringList received;
        first.setUrlHandler([&received](const QString& url) { received.append(url); });

        // Idle peers fill every place; the rest are closed at once, not kept open.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refusing connections"));
        std::vector<UnixStreamClient> idle(40);
        for (UnixStreamClient& socket : idle)
            QVERIFY2(socket.connectTo(first.socketPath()), qPrintable(socket.errorString()));
        const auto open = [&idle] {
            return std::count_if(idle.begin(), idle.end(),
                [](const UnixStreamClient& socket) { return socket.isConnected(); });
        };
        QTRY_COMPARE(first.findChildren<InstanceConnection*>().size(), 16);
        QTRY_COMPARE(open(), 16);

        // A second orvex still gets through once the silent ones have timed out (the burst
        // was logged once above).
        QVERIFY(sendFromAnotherInstance(QStringLiteral(":8"), { QStringLiteral("orvex-com:x") },
            InstanceConnection::kLineTimeoutMs + 3000));
        QCOMPARE(received, QStringList { "orvex-com:x" });
        QTRY_COMPARE(open(), 0);
    }

    // Peers that send a line now and then, each renewing its time, cannot keep every place:
    // the oldest makes room, and the next orvex is served at once.
    void slowPeersHoldingEveryPlaceDoNotKeepTheNextOrvexOut()
    {
        SingleInstance first(QStringLiteral(":14"));
        QVERIFY(first.claim());
        QStringList received;
        first.setUrlHandler([&received](const QString& url) { received.append(url); });
        std::vector<UnixStreamClient> held(16);
        for (UnixStreamClient& socket : held) {
            QVERIFY(socket.connectTo(first.socketPath()));
            QVERIFY(socket.write("x\n", QDeadlineTimer(1000)));
        }
        QTRY_COMPARE(received.size(), 16);
        const auto allOlderThanHalfASecond = [&first] {
            const QList<InstanceConnection*> open = first.findChildren<InstanceConnection*>();
            return std::all_of(open.begin(), open.end(),
                [](const InstanceConnection* c) { return c->age() >= 500; });
        };
        QTRY_VERIFY(allOlderThanHalfASecond());

        QTest::ignoreMessage(QtWarningMsg,
            "dropped a connection from another process: making room for a newer connection");
        QElapsedTimer clock;
        clock.start();
        QVERIFY(sendFromAnotherInstance(
            QStringLiteral(":14"), { QStringLiteral("orvex-com:in") }, 1000));
        QCOMPARE_LT(clock.elapsed(), 1000);
        QCOMPARE(received.last(), "orvex-com:in");
    }

    void peersThatMisbehaveAreDroppedUnanswered_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("reason");
        QTest::newRow("silent") << QByteArray() << "no full line within 3 s";
        QTest::newRow("half a line") << QByteArray("orvex-com:x") << "no full line within 3 s";
        const QByteArray tooLong(IncomingUrlPolicy::kMaxUrlLength + 1, 'a');
        // Dropped as it arrives, not buffered without end.
        QTest::newRow("unended past the limit") << tooLong << "a line longer than any URL";
        QTest::newRow("a line past the limit") << tooLong + "\n\n"
                                               << "a line longer than any URL";
    }
    void peersThatMisbehaveAreDroppedUnanswered()
    {
        QFETCH(QByteArray, sent);
        QFETCH(QString, reason);
        SingleInstance first(QStringLiteral(":11"));
        QVERIFY(first.claim());
        QStringList received;
        first.setUrlHandler([&received](const QString& url) { received.append(url); });
        QTest::ignoreMessage(QtWarningMsg,
            qPrintable(QStringLiteral("dropped a connection from another process: ") + reason));
        QCOMPARE(sendRaw(first.socketPath(), sent), std::nullopt);
        QVERIFY(received.isEmpty());
        QTRY_VERIFY(first.findChildren<InstanceConnection*>().isEmpty());
        // The next one is served, and a burst logs again.
        QCOMPARE(sendRaw(first.socketPath(), "orvex-com:y\n\n"), QByteArray("ok"));
        QCOMPARE(received, QStringList { "orvex-com:y" });
    }

    void aSilentRunningInstanceDoesNotHoldTheSenderPastItsTimeout()
    {
        SingleInstance first(QStringLiteral(":12"));
        QVERIFY(first.claim());
        // No event loop runs here while the sender waits: the instance never answers.
        QTest::ignoreMessage(QtWarningMsg, "the running orvex did not confirm the request");
        SingleInstance second(QStringLiteral(":12"));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!second.sendToRunningInstance({ QStringLiteral("orvex-com:") }, 300));
        QCOMPARE_LT(clock.elapsed(), 2000);
    }

    void aSocketFileLeftByAKilledInstanceIsTakenOver()
    {
        SingleInstance first(QStringLiteral(":13"));
        {
            // Bound and never unlinked, as a killed instance leaves it: nothing listens.
            FileDescriptor stale(::socket(AF_UNIX, SOCK_STREAM, 0));
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(first.socketPath());
            std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
            QVERIFY(
                ::bind(stale.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
        }
        QVERIFY(QFileInfo::exists(first.socketPath()));
        QVERIFY(
            !sendFromAnotherInstance(QStringLiteral(":13"), { QStringLiteral("orvex-com:") }, 300));
        QVERIFY(first.claim());
        QStringList received;
        first.setUrlHandler([&received](const QString& url) { received.append(url); });
        QVERIFY(sendFromAnotherInstance(QStringLiteral(":13"), { QStringLiteral("orvex-com:z") }));
        QCOMPARE(received, QStringList { "orvex-com:z" });
    }

    // A live holder keeps its lock even before it listens; its socket answers nothing yet.
    void aLockNamingALiveProcessIsNotTakenOver()
    {
        SingleInstance first(QStringLiteral(":15"));
        QLockFile held(QFileInfo(first.socketPath()).path() + QStringLiteral("/orvex-_15.lock"));
        QVERIFY(held.tryLock(0));
        QVERIFY(!first.claim());
        QVERIFY(first.claimError().isEmpty());
    }

    void tooManyUrlsAtOnceAreRefused()
    {
        SingleInstance first(QStringLiteral(":9"));
        QVERIFY(first.claim());
        QStringList received;
        first.setUrlHandler([&received](const QString& url) { received.append(url); });
        QStringList urls;
        for (int i = 0; i < 8; ++i)
            urls.append(QStringLiteral("orvex-com:secret-%1").arg(i));
        for (int i = 5; i < 8; ++i) {
            QTest::ignoreMessage(QtWarningMsg,
                QRegularExpression("^refused URL \\(scheme orvex-com, 18 characters\\): "
                                   "more than 5 URLs a second from one process$"));
        }
        QVERIFY(!sendFromAnotherInstance(QStringLiteral(":9"), urls));
        QCOMPARE(received, urls.first(5));
    }

    void aSecondLaunchWithoutUrlsActivatesTheRunningInstance()
    {
        SingleInstance first(QStringLiteral(":10"));
        QVERIFY(first.claim());
        int activations = 0;
        QStringList received;
        first.setUrlHandler([&received](const QString& url) { received.append(url); });

        bool confirmed = false;
        std::unique_ptr<QThread> second(QThread::create([&] {
            SingleInstance other(QStringLiteral(":10"));
            confirmed = other.activateRunningInstance();
        }));
        second->start();
        // Asked before anybody listens: the request waits for its handler.
        QTRY_VERIFY(second->isFinished());
        QVERIFY(confirmed);
        QVERIFY(received.isEmpty());
        QCOMPARE(activations, 0);
        first.setActivationHandler([&activations] { ++activations; });
        QCOMPARE(activations, 1);
        first.requestActivation();
        QCOMPARE(activations, 2);
    }

    void showRingRequestsReachTheRunningInstanceAndWaitForTheirHandler()
    {
        SingleInstance first(QStringLiteral(":15"));
        QVERIFY(first.claim());
        int activations = 0;
        int shown = 0;
        first.setActivationHandler([&activations] { ++activations; });

        const auto askToShow = [] {
            bool confirmed = false;
            std::unique_ptr<QThread> second(QThread::create([&] {
                confirmed = SingleInstance(QStringLiteral(":15")).showRingInRunningInstance();
            }));
            second->start();
            while (!second->isFinished())
                QTest::qWait(10);
            return confirmed;
        };
        QVERIFY(askToShow());
        QCOMPARE(shown, 0);
        first.setShowRingHandler([&shown] { ++shown; });
        QCOMPARE(shown, 1);
        QVERIFY(askToShow());
        QCOMPARE(shown, 2);
        QCOMPARE(activations, 0);
    }

    void urlsAreLoggedByTheirSchemeAndLength_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("logged");
        QTest::newRow("bare") << "orvex-com:"
                              << "URL (orvex-com, 10 characters)";
        QTest::newRow("with a script") << "orvex-com:%7B%22script%22%3A%22rm%22%7D"
                                       << "URL (orvex-com, 39 characters)";
        QTest::newRow("no scheme") << "just text"
                                   << "URL (no scheme, 9 characters)";
        QTest::newRow("digit first") << "1x:y"
                                     << "URL (no scheme, 4 characters)";
        QTest::newRow("space before the colon") << "a b:c"
                                                << "URL (no scheme, 5 characters)";
        QTest::newRow("colon first") << ":x"
                                     << "URL (no scheme, 2 characters)";
        QTest::newRow("plus, dot and dash") << "a+b.c-d:e"
                                            << "URL (a+b.c-d, 9 characters)";
    }
    void urlsAreLoggedByTheirSchemeAndLength()
    {
        QFETCH(QString, url);
        QFETCH(QString, logged);
        QCOMPARE(SingleInstance::describeUrl(url), logged);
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
        QTest::newRow("IPv6 host") << "[::1]:3.0"
                                   << "[::1]:3";
        QTest::newRow("dot without a screen") << ":0."
                                              << ":0.";
        QTest::newRow("no number") << "host:x"
                                   << "host:x";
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
        SingleInstance b(QStringLiteral(":3"));
        QVERIFY(b.claim());
    }

    void noRunningInstanceMeansNoConfirmation()
    {
        SingleInstance lonely(QStringLiteral(":4"));
        QVERIFY(!lonely.sendToRunningInstance({ QStringLiteral("orvex-com:") }, 300));
    }

    void urlsWaitForAHandler()
    {
        SingleInstance a(QStringLiteral(":5"));
        a.enqueueUrl(QStringLiteral("orvex-com:early"));
        QStringList received;
        a.setUrlHandler([&received](const QString& url) { received.append(url); });
        a.enqueueUrl(QStringLiteral("orvex-com:late"));
        QCOMPARE(received, (QStringList { "orvex-com:early", "orvex-com:late" }));
    }

    void theSocketIsPrivateAndGoesWithTheInstance()
    {
        QString path;
        {
            SingleInstance a(QStringLiteral(":6"));
            QVERIFY(a.claim());
            path = a.socketPath();
            struct stat st = {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
            QVERIFY(S_ISSOCK(st.st_mode));
            QCOMPARE(st.st_mode & 07777, mode_t(0600));
            // The private directory it was made in is gone.
            const QStringList made = QFileInfo(path).dir().entryList(
                { QStringLiteral(".sock*") }, QDir::AllEntries | QDir::Hidden | QDir::System);
            QVERIFY2(made.isEmpty(), qPrintable(made.join(u' ')));
        }
        QVERIFY(!QFileInfo::exists(path));
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
