// The toolkit's side of the protocol against orvex's own code: orvex's channel, its script
// check and its requests on one side, the toolkit's channel and protocol on the other, the URLs
// between them carried by the fake platform. Digests on the wire are checked against fixed
// values too, so that a fault both sides share is caught.
#include "FakePlatform.h"
#include "app/CompanionVersionCheck.h"
#include "app/ShellScriptVerifier.h"
#include "foundation/PropertyList.h"
#include "items/CompanionRequests.h"
#include "messaging/CompanionSettings.h"
#include "messaging/IncomingUrlPolicy.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "messaging/QuitRequestLedger.h"
#include "messaging/SentScriptLedger.h"
#include "messaging/StringDigest.h"
#include "messaging/StringEscaping.h"
#include "messaging/TerminateConfirmation.h"
#include "toolkit/CompanionProtocol.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kOrvexScheme = QStringLiteral("orvex-com");
const QString kToolkitScheme = QStringLiteral("orvex-toolkit-com");

QVariantMap script(const QString& text)
{
    return { { "class", "AppleScriptMenuItem" }, { "name", "s" }, { "imageKey", "" },
        { "script", text } };
}

QString urlFor(const QString& scheme, const KTRemoteAction& action)
{
    return scheme + u':'
        + StringEscaping::stringByAddingEscapeCharacters(action.jsonRepresentation());
}

KTRemoteAction execute(const QString& text)
{
    KTRemoteAction action(QStringLiteral("executeApplescript"));
    action.setValue(text, QStringLiteral("script"));
    return action;
}

// The digest as the check once computed it: the UTF-8 bytes cut at the UTF-16 length.
QString cutShortDigest(const QString& text, const QString& salt)
{
    const QString joined = salt + text;
    return QString::fromLatin1(
        QCryptographicHash::hash(joined.toUtf8().left(joined.size()), QCryptographicHash::Md5)
            .toHex());
}
} // namespace

class tst_CompanionProtocol : public QObject
{
    Q_OBJECT
private:
    KTSchemeCommunicationCenter& orvex() { return KTSchemeCommunicationCenter::defaultCenter(); }

    void route(const QString& url)
    {
        // Delivered later, as the desktop delivers a URL to another process.
        QMetaObject::invokeMethod(
            this,
            [this, url] {
                if (url.startsWith(kOrvexScheme + u':'))
                    orvex().handleUrlString(url);
                else if (url.startsWith(kToolkitScheme + u':') && m_toolkit)
                    m_toolkit->handleUrlString(url);
            },
            Qt::QueuedConnection);
    }

    // What orvex was sent under one action name, read back from the URLs.
    QList<KTRemoteAction> sentToOrvex(const QString& name) const
    {
        QList<KTRemoteAction> found;
        for (const QString& url : m_platform->urlSchemes.m_opened) {
            if (!url.startsWith(kOrvexScheme + u':'))
                continue;
            const auto json = StringEscaping::stringByRemovingEscapeCharacters(
                url.mid(kOrvexScheme.size() + 1));
            const auto action = json ? KTRemoteAction::withJSON(*json) : std::nullopt;
            if (action && action->name() == name)
                found.append(*action);
        }
        return found;
    }

    void storeScripts(const QVariantList& list)
    {
        QVERIFY(PropertyList::writeFile(m_listPath, list));
    }

private Q_SLOTS:
    void init()
    {
        m_platform = std::make_unique<FakePlatform>();
        m_platform->urlSchemes.registerScheme(kOrvexScheme, "orvex");
        m_platform->urlSchemes.registerScheme(kToolkitScheme, "orvex-toolkit");
        m_platform->urlSchemes.m_onOpen = [this](const QString& url) { route(url); };
        m_listPath = m_dir.filePath(QStringLiteral("menuItems.plist"));
        storeScripts({});

        orvex().setUrlSchemeForReceiving(kOrvexScheme);
        orvex().setUrlSchemeOfRecipient(kToolkitScheme);
        m_orvexSide = std::make_unique<QObject>();
        orvex().addObserver(
            m_orvexSide.get(),
            [this](const KTRemoteAction& action) {
                return ShellScriptVerifier(m_listPath).verifyShellScriptAction(action);
            },
            QStringLiteral("verifyApplescript"));
        orvex().addObserver(
            m_orvexSide.get(),
            [](const KTRemoteAction& action) {
                return TerminateConfirmation::answer(
                    action, QuitRequestLedger::shared(), SentScriptLedger::now());
            },
            TerminateConfirmation::kQuestionName);

        m_toolkit = std::make_unique<KTSchemeCommunicationCenter>();
        m_toolkit->setUrlSchemeForReceiving(kToolkitScheme);
        m_toolkit->setUrlSchemeOfRecipient(kOrvexScheme);
        m_ran.clear();
        m_quit.clear();
        m_fromOrvex = false;
        m_protocol = std::make_unique<CompanionProtocol>(
            *m_toolkit, [this](int, const QString& s) { m_ran.append(s); },
            [this](qint64 pid, bool application) {
                m_quit.append({ pid, application });
            },
            [this] { return m_fromOrvex; });
    }
    void cleanup()
    {
        m_protocol.reset();
        m_toolkit.reset();
        orvex().removeObserver(m_orvexSide.get());
        m_orvexSide.reset();
        // Let queued deliveries and timeouts of this test find nobody.
        QTest::qWait(20);
        m_platform.reset();
    }

    void aStoredScriptThatOrvexSendsRuns_data()
    {
        QTest::addColumn<QVariantList>("list");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("hash");
        QTest::addColumn<QString>("result");
        // MD5 of the shipped salt A (or B) followed by the script, over all its UTF-8 bytes.
        QTest::newRow("ASCII") << QVariantList { script("echo hi") } << "echo hi"
                               << "06524fc9889a9c15fd178eca7d195df7"
                               << "833ec9b1a0d5513143f6946c3a603644";
        QTest::newRow("Cyrillic") << QVariantList { script("echo привет") } << "echo привет"
                                  << "86dfbf931822be12952cd369eb3ab9af"
                                  << "3a4aafecaa6cd07f02055d1666f49e1b";
        QTest::newRow("collection member")
            << QVariantList { QVariantMap { { "class", "CollectionMenuItem" }, { "name", "c" },
                   { "subitems", QVariantList { script("beep 2") } } } }
            << "beep 2"
            << "0e2d663da37a50c3f3d1afea6fff6ec3"
            << "df6eec63be1136bf9d97c5705ccf5b6f";
    }
    void aStoredScriptThatOrvexSendsRuns()
    {
        QFETCH(QVariantList, list);
        QFETCH(QString, script);
        QFETCH(QString, hash);
        QFETCH(QString, result);
        storeScripts(list);

        CompanionRequests::executeShellScript(script);
        QTRY_COMPARE(m_ran, QStringList { script });
        const QList<KTRemoteAction> questions = sentToOrvex("verifyApplescript");
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions[0].stringForParameter("hash"), hash);
        QVERIFY(!questions[0]
                     .stringForParameter(KTSchemeCommunicationCenter::kResponseIdParameter)
                     .isEmpty());
        QCOMPARE(StringDigest::md5WithSalt(script, CompanionSettings::replySalt()), result);
        QCOMPARE(m_protocol->pendingVerifications(), 0);
    }

    // Any local program can ask the toolkit to run something: without orvex's own send
    // behind it, orvex stays silent and nothing runs.
    void aScriptOrvexDidNotSendNeverRuns_data()
    {
        QTest::addColumn<QVariantList>("list");
        QTest::newRow("stored script") << QVariantList { script("echo stored") };
        QTest::newRow("nothing stored") << QVariantList {};
    }
    void aScriptOrvexDidNotSendNeverRuns()
    {
        QFETCH(QVariantList, list);
        storeScripts(list);
        m_toolkit->setResponseTimeout(std::chrono::milliseconds(300));

        QVERIFY(m_toolkit->handleUrlString(urlFor(kToolkitScheme, execute("echo stored"))));
        QCOMPARE(m_protocol->pendingVerifications(), 1);
        QTRY_COMPARE(sentToOrvex("verifyApplescript").size(), 1);
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("script \\d+ refused: orvex did not confirm it"));
        QTRY_COMPARE(m_protocol->pendingVerifications(), 0);
        QVERIFY(m_ran.isEmpty());
        QVERIFY(sentToOrvex("verifyApplescriptResult").isEmpty());
    }

    void oneSendRunsOnceEvenWhenTheSameScriptIsForged()
    {
        storeScripts({ script("echo once") });
        m_toolkit->setResponseTimeout(std::chrono::milliseconds(500));
        CompanionRequests::executeShellScript("echo once");
        QVERIFY(m_toolkit->handleUrlString(urlFor(kToolkitScheme, execute("echo once"))));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("script \\d+ refused"));
        QTRY_COMPARE(m_protocol->pendingVerifications(), 0);
        QCOMPARE(m_ran, QStringList { "echo once" });
    }

    // The shown attack: a stored non-ASCII script, and a forged one whose first bytes agree
    // and whose tail differs, sent just as orvex sends the stored one. Cut short, both
    // digests were equal; whole, they differ.
    void aForgedTailOnANonAsciiScriptDoesNotRun()
    {
        m_platform->preferences.setValue(CompanionSettings::kRequestSaltKey, "A");
        m_platform->preferences.setValue(CompanionSettings::kReplySaltKey, "B");
        const QString stored = QStringLiteral("echo пппппппппп");
        const QString forged = QStringLiteral("echo ппппп; id;");
        QCOMPARE(cutShortDigest(forged, "A"), cutShortDigest(stored, "A"));
        QCOMPARE(cutShortDigest(forged, "B"), cutShortDigest(stored, "B"));
        storeScripts({ script(stored) });
        m_toolkit->setResponseTimeout(std::chrono::milliseconds(500));

        QVERIFY(m_toolkit->handleUrlString(urlFor(kToolkitScheme, execute(forged))));
        CompanionRequests::executeShellScript(stored);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("script 1 refused"));
        QTRY_COMPARE(m_protocol->pendingVerifications(), 0);
        QCOMPARE(m_ran, QStringList { stored });
    }

    void theVersionCheckFindsTheToolkitUpToDate()
    {
        CompanionVersionCheck check(orvex());
        QSignalSpy upToDate(&check, &CompanionVersionCheck::upToDate);
        check.run();
        QTRY_COMPARE(upToDate.size(), 1);
    }

    void aQuitRunsOnlyWhenOrvexSentIt()
    {
        m_toolkit->setResponseTimeout(std::chrono::milliseconds(300));
        CompanionRequests::terminate(4242);
        QTRY_COMPARE(m_quit, (QList<std::pair<qint64, bool>> { { 4242, true } }));
        const QList<KTRemoteAction> questions = sentToOrvex(TerminateConfirmation::kQuestionName);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions[0].stringForParameter("processId"), "4242");
        QCOMPARE(questions[0].stringForParameter("application"), "1");
        QTRY_COMPARE(m_protocol->pendingVerifications(), 0);

        // The same message again, from another program: that send was answered already.
        // Nor does a forged one for another process, or one that calls itself an application.
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("quit \\d+ refused: orvex did not confirm it"));
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("quit \\d+ refused: orvex did not confirm it"));
        QVERIFY(m_toolkit->handleUrlString(
            urlFor(kToolkitScheme, TerminateConfirmation::terminate(4242))));
        KTRemoteAction bare(QStringLiteral("terminate"));
        bare.setValue(QStringLiteral("77"), QStringLiteral("processId"));
        QVERIFY(m_toolkit->handleUrlString(urlFor(kToolkitScheme, bare)));
        QCOMPARE(m_protocol->pendingVerifications(), 2);
        QTRY_COMPARE(m_protocol->pendingVerifications(), 0);
        QCOMPARE(m_quit.size(), 1);
        QVERIFY(sentToOrvex(TerminateConfirmation::kAnswerName).isEmpty());

        KTRemoteAction notANumber(QStringLiteral("terminate"));
        notANumber.setValue(QStringLiteral("12abc"), QStringLiteral("processId"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a number"));
        QVERIFY(m_toolkit->handleUrlString(urlFor(kToolkitScheme, notANumber)));
        QCOMPARE(m_protocol->pendingVerifications(), 0);
    }

    // Fixed values on the wire: the subject both digests are taken of.
    void theQuitConfirmationsDigestsAreFixed()
    {
        const KTRemoteAction question = TerminateConfirmation::question({ 4242, true });
        QCOMPARE(question.stringForParameter("hash"),
            StringDigest::md5WithSalt(
                "terminate 4242 application", CompanionSettings::requestSalt()));
        KTRemoteAction answer(TerminateConfirmation::kAnswerName);
        answer.setValue(
            StringDigest::md5WithSalt("terminate 4242 application", CompanionSettings::replySalt()),
            "result");
        QVERIFY(TerminateConfirmation::confirms(&answer, { 4242, true }));
        QVERIFY(!TerminateConfirmation::confirms(&answer, { 4242, false }));
        QVERIFY(!TerminateConfirmation::confirms(&answer, { 424, true }));
        QVERIFY(!TerminateConfirmation::confirms(nullptr, { 4242, true }));
    }

    void onlyTheOrvexItServesMakesTheToolkitQuit()
    {
        QSignalSpy quitRequested(m_protocol.get(), &CompanionProtocol::quitRequested);
        const QString url = urlFor(kToolkitScheme, KTRemoteAction(QStringLiteral("terminate")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not come from orvex"));
        QVERIFY(m_toolkit->handleUrlString(url));
        QCOMPARE(quitRequested.size(), 0);
        m_fromOrvex = true;
        QVERIFY(m_toolkit->handleUrlString(url));
        QCOMPARE(quitRequested.size(), 1);
        QVERIFY(m_quit.isEmpty());
    }

    void aMessageOverTheSizeLimitIsRefusedAndLogged()
    {
        const QString url = kToolkitScheme + u':' + QString(IncomingUrlPolicy::kMaxUrlLength, u'a');
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused URL .*too long"));
        QVERIFY(!m_toolkit->handleUrlString(url));
        QCOMPARE(m_protocol->pendingVerifications(), 0);
    }

private:
    std::unique_ptr<FakePlatform> m_platform;
    QTemporaryDir m_dir;
    QString m_listPath;
    std::unique_ptr<QObject> m_orvexSide;
    std::unique_ptr<KTSchemeCommunicationCenter> m_toolkit;
    std::unique_ptr<CompanionProtocol> m_protocol;
    QStringList m_ran;
    QList<std::pair<qint64, bool>> m_quit;
    bool m_fromOrvex = false;
};

QTEST_GUILESS_MAIN(tst_CompanionProtocol)
#include "tst_companionprotocol.moc"
