// The script check the companion asks for, over real item list files.
#include "FakePlatform.h"
#include "app/ShellScriptVerifier.h"
#include "foundation/PropertyList.h"
#include "items/ShellScriptMenuItem.h"
#include "messaging/CompanionSettings.h"
#include "messaging/SentScriptLedger.h"
#include "messaging/StringDigest.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
QVariantMap script(const QString& text, const QString& name = QStringLiteral("s"))
{
    return { { "class", "AppleScriptMenuItem" }, { "name", name }, { "imageKey", "" },
        { "script", text } };
}
QVariantMap collection(const QVariantList& members)
{
    return { { "class", "CollectionMenuItem" }, { "name", "c" }, { "subitems", members } };
}
QVariantMap link()
{
    return { { "class", "LinkMenuItem" }, { "name", "l" }, { "link", "https://example.org" },
        { "imageKey", "" } };
}
// Every script of the list, collection members included, as orvex had just sent them.
void noteAllSent(SentScriptLedger& ledger, const QVariantList& list)
{
    for (const QVariant& record : list) {
        const QVariantMap map = record.toMap();
        if (map.contains("script"))
            ledger.noteSent(map.value("script").toString(), SentScriptLedger::now());
        noteAllSent(ledger, map.value("subitems").toList());
    }
}
KTRemoteAction request(const QVariant& hash)
{
    KTRemoteAction action(QStringLiteral("verifyApplescript"));
    action.setValue(hash, QStringLiteral("hash"));
    return action;
}
} // namespace

class ShellScriptVerifierTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_platform = std::make_unique<FakePlatform>();
        // Known salts, so the digests below are independent of the shipped ones.
        m_platform->preferences.setValue(CompanionSettings::kRequestSaltKey, "A");
        m_platform->preferences.setValue(CompanionSettings::kReplySaltKey, "B");
    }
    void cleanup() { m_platform.reset(); }

    void verification_data()
    {
        QTest::addColumn<QVariantList>("list");
        QTest::addColumn<QVariant>("hash");
        QTest::addColumn<QString>("result");
        const QString beep = "d59448dd0f9df41d0914080aaa597f16"; // md5("Abeep")
        const QString beepResult = "31c7a90afefbebb9e3822bcba0216158"; // md5("Bbeep")
        QTest::newRow("top-level script")
            << QVariantList { link(), script("beep") } << QVariant(beep) << beepResult;
        QTest::newRow("non-ASCII script")
            << QVariantList { script("say \"é\"") } << QVariant("6f50fb6f47087a759de4bb0561089379")
            << "6c9a1788808c3378daf255615768d8c3";
        QTest::newRow("stored twice")
            << QVariantList { script("beep", "one"), script("beep", "two") } << QVariant(beep)
            << beepResult;
        QTest::newRow("collection member")
            << QVariantList { collection({ link(), script("other"), script("beep") }) }
            << QVariant(beep) << beepResult;
        QTest::newRow("no scripts")
            << QVariantList { link(), collection({ link() }) } << QVariant(beep) << "";
        QTest::newRow("empty list") << QVariantList {} << QVariant(beep) << "";
        QTest::newRow("wrong hash") << QVariantList { script("beep") }
                                    << QVariant("00000000000000000000000000000000") << "";
        QTest::newRow("hash in capitals")
            << QVariantList { script("beep") } << QVariant(beep.toUpper()) << "";
        QTest::newRow("missing hash") << QVariantList { script("beep") } << QVariant() << "";
        QTest::newRow("hash not a string") << QVariantList { script("beep") } << QVariant(5) << "";
        QTest::newRow("empty hash matches no empty script")
            << QVariantList { script("") } << QVariant("") << "";
    }
    void verification()
    {
        QFETCH(QVariantList, list);
        QFETCH(QVariant, hash);
        QFETCH(QString, result);
        const QString path = m_dir.filePath("menuItems.plist");
        QVERIFY(PropertyList::writeFile(path, list));

        SentScriptLedger ledger;
        noteAllSent(ledger, list);
        const std::optional<KTRemoteAction> reply
            = ShellScriptVerifier(path, &ledger).verifyShellScriptAction(request(hash));
        QCOMPARE(reply.has_value(), !result.isEmpty());
        if (!reply)
            return;
        QCOMPARE(reply->name(), QStringLiteral("verifyApplescriptResult"));
        QCOMPARE(reply->params(), (QVariantMap { { "result", result } }));
    }

    void onlyTheSavedListCounts()
    {
        const QString path = m_dir.filePath("saved.plist");
        QVERIFY(PropertyList::writeFile(path, QVariantList { script("one") }));
        SentScriptLedger ledger;
        const ShellScriptVerifier verifier(path, &ledger);
        const QString two = StringDigest::md5WithSalt("two", "A");
        ledger.noteSent("two", SentScriptLedger::now());
        QVERIFY(!verifier.verifyShellScriptAction(request(two)));
        QVERIFY(PropertyList::writeFile(path, QVariantList { script("one"), script("two") }));
        QVERIFY(verifier.verifyShellScriptAction(request(two)));
    }

    // A stored script is confirmed only for a send of orvex's own, within the window and
    // once per send: any local program can have the toolkit ask about a script it knows.
    void onlyAScriptOrvexJustSentIsConfirmedOncePerSend()
    {
        const QString path = m_dir.filePath("sent.plist");
        QVERIFY(PropertyList::writeFile(path, QVariantList { script("beep"), script("other") }));
        SentScriptLedger ledger;
        const ShellScriptVerifier verifier(path, &ledger);
        const KTRemoteAction beep = request(StringDigest::md5WithSalt("beep", "A"));

        QVERIFY(!verifier.verifyShellScriptAction(beep)); // stored, never sent
        ledger.noteSent("other", SentScriptLedger::now());
        QVERIFY(!verifier.verifyShellScriptAction(beep)); // another script was sent

        ledger.noteSent("beep", SentScriptLedger::now());
        ledger.noteSent("beep", SentScriptLedger::now());
        QVERIFY(verifier.verifyShellScriptAction(beep));
        QVERIFY(verifier.verifyShellScriptAction(beep));
        QVERIFY(!verifier.verifyShellScriptAction(beep)); // two sends, two answers

        ledger.noteSent("beep", SentScriptLedger::now() - SentScriptLedger::kWindowMs - 1);
        QVERIFY(!verifier.verifyShellScriptAction(beep)); // sent too long ago
        QCOMPARE(ledger.pendingCount(), 1); // "other", still waiting
    }

    void theSampleScriptOfAnUnsavedItemDoesNotVerify()
    {
        const QString path = m_dir.filePath("sample.plist");
        QVERIFY(PropertyList::writeFile(path, QVariantList { link() }));
        const QString sample = ShellScriptMenuItem::defaultScript();
        QVERIFY(!sample.isEmpty());
        SentScriptLedger ledger;
        ledger.noteSent(sample, SentScriptLedger::now());
        QVERIFY(!ShellScriptVerifier(path, &ledger)
                     .verifyShellScriptAction(request(StringDigest::md5WithSalt(sample, "A"))));
    }

    // Digests as the companion computes them with the shipped salts, written out: a wrong salt
    // or digest routine cannot pass by agreeing with itself.
    void shippedSaltsAreUsedWithoutPreferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hash");
        QTest::addColumn<QString>("result");
        QTest::newRow("ascii") << "beep"
                               << "4e6cbea2d7c2e3ec0fe7820559f190df"
                               << "82906b0c3e9247dc54e2deb73947b7b0";
        QTest::newRow("non-ascii")
            << QStringLiteral("say \"h\u00e9\" & return") << "fe40308f7695db9692f7b0a45c8ef95b"
            << "93c74d12cb0e5d589690744e0d5f4af2";
    }
    void shippedSaltsAreUsedWithoutPreferences()
    {
        QFETCH(QString, text);
        QFETCH(QString, hash);
        QFETCH(QString, result);
        m_platform->preferences.clear();
        const QString path = m_dir.filePath("shipped.plist");
        QVERIFY(PropertyList::writeFile(path, QVariantList { script(text) }));
        SentScriptLedger ledger;
        ledger.noteSent(text, SentScriptLedger::now());
        const auto reply
            = ShellScriptVerifier(path, &ledger).verifyShellScriptAction(request(hash));
        QVERIFY(reply);
        QCOMPARE(reply->stringForParameter("result"), result);
    }

    void digestsOfFixedTexts()
    {
        m_platform->preferences.clear();
        QCOMPARE(StringDigest::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
        QCOMPARE(StringDigest::md5WithSalt("", CompanionSettings::requestSalt()),
            "390591f83ffebb4b9b94067fc837676f");
        QCOMPARE(StringDigest::md5WithSalt("", CompanionSettings::replySalt()),
            "49fe695a3cb59d36b9b776afa2eac672");
        QCOMPARE(StringDigest::md5WithSalt("beep", "A"),
            "d59448dd0f9df41d0914080aaa597f16"); // salt first
    }

private:
    std::unique_ptr<FakePlatform> m_platform;
    QTemporaryDir m_dir;
};

QTEST_MAIN(ShellScriptVerifierTest)
#include "tst_shellscriptverifier.moc"
