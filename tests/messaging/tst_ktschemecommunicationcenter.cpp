// Sending, receiving, reply matching and timeouts of the channel, over the fake URL opener.
#include "FakeUrlSchemes.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "messaging/StringEscaping.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {
const QString kReceiving = QStringLiteral("orvex-com");
const QString kRecipient = QStringLiteral("orvex-toolkit-com");

QString urlFor(const QString& json)
{
    return kReceiving + QLatin1Char(':') + StringEscaping::stringByAddingEscapeCharacters(json);
}

QString urlFor(const KTRemoteAction& action)
{
    return urlFor(action.jsonRepresentation());
}

// The action carried by a URL the center opened.
KTRemoteAction sentAction(const QString& url)
{
    const QString body = url.section(QLatin1Char(':'), 1);
    const auto json = StringEscaping::stringByRemovingEscapeCharacters(body);
    return KTRemoteAction::withJSON(json.value_or(QString())).value_or(KTRemoteAction());
}

KTRemoteAction action(const QString& name, const QVariantMap& params = {})
{
    KTRemoteAction result(name);
    for (auto it = params.begin(); it != params.end(); ++it)
        result.setValue(it.value(), it.key());
    return result;
}
} // namespace

class CommunicationCenterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_schemes = std::make_unique<FakeUrlSchemes>();
        UrlSchemes::setInstance(m_schemes.get());
        m_center = std::make_unique<KTSchemeCommunicationCenter>();
        m_center->setUrlSchemeForReceiving(kReceiving);
        m_center->setUrlSchemeOfRecipient(kRecipient);
        m_observer = std::make_unique<QObject>();
        m_calls.clear();
    }
    void cleanup()
    {
        m_center.reset();
        UrlSchemes::setInstance(nullptr);
    }

    void reachabilityFollowsTheRegisteredHandler()
    {
        QVERIFY(!m_center->isRecipientReachable());
        m_center->setUrlSchemeOfRecipient(kRecipient);
        QVERIFY(m_schemes->m_opened.isEmpty());

        m_schemes->registerScheme(kRecipient);
        QVERIFY(m_center->isRecipientReachable());
        // Setting the scheme of a reachable recipient starts it with the bare URL.
        m_center->setUrlSchemeOfRecipient(kRecipient);
        QCOMPARE(m_schemes->m_opened, QStringList { "orvex-toolkit-com:" });

        m_schemes->m_handlers.clear();
        QVERIFY(!m_center->isRecipientReachable());
    }

    void sendingFormsTheUrl()
    {
        m_center->sendAction(action("executeApplescript", { { "script", "say \"a: b/c\"" } }));
        QCOMPARE(m_schemes->m_opened.size(), 1);
        const QString url = m_schemes->m_opened.first();
        QVERIFY(url.startsWith("orvex-toolkit-com:%7B"));
        QCOMPARE(url.count(QLatin1Char(':')), 1);
        QVERIFY(!url.contains(QLatin1Char('/')));
        const KTRemoteAction sent = sentAction(url);
        QCOMPARE(sent.name(), QStringLiteral("executeApplescript"));
        QCOMPARE(sent.params(), (QVariantMap { { "script", "say \"a: b/c\"" } }));
        QCOMPARE(m_center->pendingResponseCount(), 0);
    }

    void receiving_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("calls");
        const QString ping = action("ping").jsonRepresentation();
        QTest::newRow("action") << urlFor(ping) << true << 1;
        QTest::newRow("bare scheme") << "orvex-com:" << true << 0;
        QTest::newRow("empty text") << "" << false << 0;
        QTest::newRow("other scheme")
            << "orvex-toolkit-com:" + urlFor(ping).section(':', 1) << false << 0;
        QTest::newRow("scheme not at start") << "x" + urlFor(ping) << false << 0;
        QTest::newRow("scheme in other case")
            << "ORVEX-COM:" + urlFor(ping).section(':', 1) << false << 0;
        QTest::newRow("body does not unescape") << "orvex-com:%7B%ZZ" << true << 0;
        QTest::newRow("invalid UTF-8 body") << "orvex-com:%FF%FE" << true << 0;
        QTest::newRow("unescaped JSON body") << "orvex-com:" + ping << true << 1;
        QTest::newRow("plus reads as blank")
            << "orvex-com:{\"_RemoteActionName\":+\"ping\"}" << true << 1;
        QTest::newRow("not JSON") << urlFor("hello") << false << 0;
        QTest::newRow("JSON array") << urlFor("[1,2]") << false << 0;
        QTest::newRow("no name") << urlFor(R"({"_RemoteActionParams":{}})") << false << 0;
        QTest::newRow("params not an object")
            << urlFor(R"({"_RemoteActionName":"ping","_RemoteActionParams":7})") << false << 0;
        QTest::newRow("other name") << urlFor(action("pong")) << true << 0;
        QTest::newRow("unknown response id")
            << urlFor(action("ping", { { "_RemoteActionResponseId", "42" } })) << true << 1;
        const auto nested = [](int depth) {
            return urlFor(QString(R"({"_RemoteActionName":"ping","x":)") + QString(depth, '[')
                + QString(depth, ']') + "}");
        };
        QTest::newRow("nested") << nested(500) << true << 1;
        QTest::newRow("too deeply nested") << nested(5000) << false << 0;
    }
    // Answered as the bare URL is, but the log tells that something came which was not one.
    void aBodyThatDoesNotDecodeIsLoggedAsRefused()
    {
        observe("ping");
        QTest::ignoreMessage(QtWarningMsg,
            "refused URL (scheme orvex-com, 19 characters): the body is not escaped UTF-8");
        QVERIFY(m_center->handleUrlString(QStringLiteral("orvex-com:%ff%fe%ed")));
        QVERIFY(m_calls.isEmpty());
    }

    void receiving()
    {
        QFETCH(QString, url);
        QFETCH(bool, answer);
        QFETCH(int, calls);
        observe("ping");
        QCOMPARE(m_center->handleUrlString(url), answer);
        QCOMPARE(m_calls.size(), calls);
        QVERIFY(m_schemes->m_opened.isEmpty());
    }

    void everyMatchingObserverIsCalledInOrder()
    {
        QObject other;
        QStringList order;
        m_center->addObserver(
            m_observer.get(), [&](const KTRemoteAction&) { return order << "first", std::nullopt; },
            "ping");
        m_center->addObserver(
            &other, [&](const KTRemoteAction&) { return order << "other", std::nullopt; }, "pong");
        m_center->addObserver(
            &other, [&](const KTRemoteAction&) { return order << "second", std::nullopt; }, "ping");
        QVERIFY(m_center->handleUrlString(urlFor(action("ping"))));
        QCOMPARE(order, (QStringList { "first", "second" }));

        m_center->removeObserver(&other, "pong");
        QVERIFY(m_center->handleUrlString(urlFor(action("ping"))));
        QCOMPARE(order.size(), 4);
        m_center->removeObserver(m_observer.get());
        QVERIFY(m_center->handleUrlString(urlFor(action("ping"))));
        QCOMPARE(order.last(), QStringLiteral("second"));
        QCOMPARE(order.size(), 5);
    }

    void aDeadObserverIsSkipped()
    {
        auto observer = std::make_unique<QObject>();
        bool called = false;
        m_center->addObserver(
            observer.get(), [&](const KTRemoteAction&) { return called = true, std::nullopt; },
            "ping");
        observer.reset();
        QVERIFY(m_center->handleUrlString(urlFor(action("ping"))));
        QVERIFY(!called);
    }

    void repliesGoBackWithTheIncomingId_data()
    {
        QTest::addColumn<QString>("incomingId");
        QTest::newRow("with id") << "123";
        QTest::newRow("without id") << "";
    }
    void repliesGoBackWithTheIncomingId()
    {
        QFETCH(QString, incomingId);
        m_center->addObserver(
            m_observer.get(),
            [](const KTRemoteAction&) {
                return std::optional(action("answer", { { "result", "r" } }));
            },
            "ask");
        QVariantMap params { { "hash", "h" } };
        if (!incomingId.isEmpty())
            params.insert("_RemoteActionResponseId", incomingId);
        QVERIFY(m_center->handleUrlString(urlFor(action("ask", params))));

        QCOMPARE(m_schemes->m_opened.size(), 1);
        const KTRemoteAction reply = sentAction(m_schemes->m_opened.first());
        QCOMPARE(reply.name(), QStringLiteral("answer"));
        QCOMPARE(reply.stringForParameter("result"), QStringLiteral("r"));
        QCOMPARE(
            reply.valueForParameter("_RemoteActionResponseId").isValid(), !incomingId.isEmpty());
        if (!incomingId.isEmpty())
            QCOMPARE(reply.stringForParameter("_RemoteActionResponseId"), incomingId);
        QCOMPARE(m_center->pendingResponseCount(), 0);
    }

    void aReplyReachesItsHandlerBeforeObservers()
    {
        observe("version");
        QList<QString> replies;
        m_center->sendAction(action("version"), [&](const KTRemoteAction* reply) {
            replies << (reply ? reply->stringForParameter("version") : QStringLiteral("none"));
        });
        const KTRemoteAction sent = sentAction(m_schemes->m_opened.first());
        const QString id = sent.stringForParameter("_RemoteActionResponseId");
        bool ok = false;
        QVERIFY(id.toUInt(&ok) || id == "0");
        QVERIFY(ok || id == "0");
        QCOMPARE(m_center->pendingResponseCount(), 1);

        // The name plays no part: any action with the id is the reply.
        const QString replyUrl = urlFor(
            action("version", { { "_RemoteActionResponseId", id }, { "version", "1.0" } }));
        QVERIFY(m_center->handleUrlString(replyUrl));
        QCOMPARE(replies, QList<QString> { "1.0" });
        QVERIFY(m_calls.isEmpty());
        QCOMPARE(m_center->pendingResponseCount(), 0);

        // The same reply again finds no handler and goes to the observers instead.
        QVERIFY(m_center->handleUrlString(replyUrl));
        QCOMPARE(replies.size(), 1);
        QCOMPARE(m_calls.size(), 1);

        // The timeout after an answered request calls nothing: a later request's timeout
        // has come and gone, and the answered one's handler was not called again.
        m_center->setResponseTimeout(0ms);
        bool laterTimedOut = false;
        m_center->sendAction(
            action("version"), [&](const KTRemoteAction* reply) { laterTimedOut = !reply; });
        QTRY_VERIFY(laterTimedOut);
        QCOMPARE(replies.size(), 1);
    }

    void aMissingReplyTimesOutOnceAndALateOneGoesToObservers()
    {
        observe("versionReply");
        m_center->setResponseTimeout(100ms);
        int calls = 0;
        const KTRemoteAction* received = reinterpret_cast<const KTRemoteAction*>(1);
        m_center->sendAction(action("version"), [&](const KTRemoteAction* reply) {
            ++calls;
            received = reply;
        });
        const QString id
            = sentAction(m_schemes->m_opened.first()).stringForParameter("_RemoteActionResponseId");
        QCOMPARE(calls, 0); // not at once
        QTRY_COMPARE(calls, 1);
        QCOMPARE(received, nullptr);
        QCOMPARE(m_center->pendingResponseCount(), 0);

        QVERIFY(m_center->handleUrlString(
            urlFor(action("versionReply", { { "_RemoteActionResponseId", id } }))));
        QCOMPARE(calls, 1);
        QCOMPARE(m_calls.size(), 1);
    }

    void throwingResponseHandlersAreContained()
    {
        m_center->setResponseTimeout(10ms);
        int calls = 0;
        const auto throwing = [&](const KTRemoteAction*) {
            ++calls;
            throw std::runtime_error("handler failed");
        };
        m_center->sendAction(action("version"), throwing);
        QTRY_COMPARE(calls, 1);
        QCOMPARE(m_center->pendingResponseCount(), 0);

        m_center->setResponseTimeout(10s);
        m_center->sendAction(action("version"), throwing);
        const QString id
            = sentAction(m_schemes->m_opened.last()).stringForParameter("_RemoteActionResponseId");
        QVERIFY(
            m_center->handleUrlString(urlFor(action("r", { { "_RemoteActionResponseId", id } }))));
        QCOMPARE(calls, 2);
        QCOMPARE(m_center->pendingResponseCount(), 0);
    }

    void pendingRequestsEachGetTheirOwnReply()
    {
        QStringList got;
        for (int i = 0; i < 50; ++i)
            m_center->sendAction(action("version"), [&got, i](const KTRemoteAction* reply) {
                got << QStringLiteral("%1:%2").arg(i).arg(reply != nullptr);
            });
        QCOMPARE(m_center->pendingResponseCount(), 50);
        const QString third
            = sentAction(m_schemes->m_opened.at(3)).stringForParameter("_RemoteActionResponseId");
        QVERIFY(m_center->handleUrlString(
            urlFor(action("x", { { "_RemoteActionResponseId", third } }))));
        QCOMPARE(got, QStringList { "3:1" });
        QCOMPARE(m_center->pendingResponseCount(), 49);
    }

    void aMegabyteScriptTravels()
    {
        const QString script = QString(1 << 20, QLatin1Char('x')) + "é\"";
        observe("executeApplescript");
        QVERIFY(m_center->handleUrlString(
            urlFor(action("executeApplescript", { { "script", script } }))));
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls.first().stringForParameter("script"), script);
    }

    void withoutReceivingSchemeNothingIsAccepted()
    {
        KTSchemeCommunicationCenter center;
        QVERIFY(!center.handleUrlString(":"));
        QVERIFY(!center.handleUrlString(urlFor(action("ping"))));
    }

private:
    void observe(const QString& name)
    {
        m_center->addObserver(
            m_observer.get(),
            [this](const KTRemoteAction& incoming) -> std::optional<KTRemoteAction> {
                m_calls.append(incoming);
                return std::nullopt;
            },
            name);
    }

    std::unique_ptr<FakeUrlSchemes> m_schemes;
    std::unique_ptr<KTSchemeCommunicationCenter> m_center;
    std::unique_ptr<QObject> m_observer;
    QList<KTRemoteAction> m_calls;
};

QTEST_GUILESS_MAIN(CommunicationCenterTest)
#include "tst_ktschemecommunicationcenter.moc"
