// The wire format of the companion channel: escaping, digests and the JSON of one action.
#include "messaging/KTRemoteAction.h"
#include "messaging/StringDigest.h"
#include "messaging/StringEscaping.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace StringEscaping;

class MessageWireTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void escapingRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("unreserved only") << QStringLiteral("AZaz09-._~");
        QTest::newRow("reserved set") << QStringLiteral("!*'();:@&=+$,/?%#[] \"{}\\");
        QTest::newRow("non-ASCII") << QStringLiteral("Grüße, 東京 😀");
        QTest::newRow("line breaks") << QStringLiteral("a\nb\r\tc");
        QTest::newRow("action JSON")
            << KTRemoteAction(QStringLiteral("executeApplescript")).jsonRepresentation();
    }
    void escapingRoundTrips()
    {
        QFETCH(QString, text);
        const QString escaped = stringByAddingEscapeCharacters(text);
        for (const QChar c : escaped)
            QVERIFY2(
                c.isLetterOrNumber() || QStringLiteral("-._~%").contains(c), qPrintable(escaped));
        QCOMPARE(stringByRemovingEscapeCharacters(escaped), std::optional<QString>(text));
    }

    void escapingWritesEveryReservedByte()
    {
        QCOMPARE(stringByAddingEscapeCharacters(QStringLiteral("a:/ +é")),
            QStringLiteral("a%3A%2F%20%2B%C3%A9"));
    }

    void unescaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<QString>("result");
        QTest::newRow("plus is a blank") << "a+b%2Bc" << true << "a b+c";
        QTest::newRow("lowercase hex") << "%c3%a9" << true << "é";
        QTest::newRow("raw text passes") << "abc é" << true << "abc é";
        QTest::newRow("lone percent") << "abc%" << false << "";
        QTest::newRow("one hex digit") << "%4" << false << "";
        QTest::newRow("not hex") << "%G0" << false << "";
        QTest::newRow("invalid UTF-8 byte") << "%FF" << false << "";
        QTest::newRow("truncated sequence") << "a%C3" << false << "";
        QTest::newRow("overlong slash") << "%C0%AF" << false << "";
        QTest::newRow("encoded surrogate") << "%ED%A0%80" << false << "";
    }
    void unescaping()
    {
        QFETCH(QString, text);
        QFETCH(bool, decodes);
        QFETCH(QString, result);
        const std::optional<QString> decoded = stringByRemovingEscapeCharacters(text);
        QCOMPARE(decoded.has_value(), decodes);
        if (decodes)
            QCOMPARE(*decoded, result);
    }

    void digests_data()
    {
        QTest::addColumn<QString>("salt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << ""
                               << ""
                               << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("abc") << ""
                             << "abc"
                             << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("fox") << ""
                             << "The quick brown fox jumps over the lazy dog"
                             << "9e107d9d372bb6826bd81d3542a419d6";
        QTest::newRow("salt goes first") << "a"
                                         << "b"
                                         << "187ef4436122d1cc2f40dc2b92f0eba0";
        // MD5 of both bytes "\xC3\xA9"; the digest of "\xC3" alone would leave the end out.
        QTest::newRow("one non-ASCII char") << ""
                                            << "é"
                                            << "66ddcd97cfdeabb2f6fb8a999b4bc76f";
        QTest::newRow("non-ASCII inside") << ""
                                          << "héllo"
                                          << "be50e8478cf24ff3595bc7307fb91b50";
        QTest::newRow("surrogate pair") << ""
                                        << "😀x"
                                        << "387521b62098c4bb1c77dc464d1b265c";
        QTest::newRow("non-ASCII salt") << "Ω"
                                        << "Ω"
                                        << "3e0d204f4e3fb8a0b927bd47c4e8b46d";
    }
    void digests()
    {
        QFETCH(QString, salt);
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(StringDigest::md5WithSalt(text, salt), digest);
        if (salt.isEmpty())
            QCOMPARE(StringDigest::md5(text), digest);
    }

    void actionJsonIsCompactAndReadsBack()
    {
        KTRemoteAction action(QStringLiteral("executeApplescript"));
        action.setValue(QStringLiteral("say \"hi\"\nbeep"), QStringLiteral("script"));
        action.setValue(QVariant(), QStringLiteral("ignored"));
        const QString json = action.jsonRepresentation();
        QVERIFY(!json.contains(QLatin1Char('\n')));
        QVERIFY(!json.contains(QStringLiteral(": ")));
        const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
        QCOMPARE(object.size(), 2);
        QCOMPARE(object.value("_RemoteActionName").toString(), action.name());
        QCOMPARE(object.value("_RemoteActionParams").toObject().keys(), QStringList { "script" });

        const std::optional<KTRemoteAction> back = KTRemoteAction::withJSON(json);
        QVERIFY(back);
        QCOMPARE(back->name(), action.name());
        QCOMPARE(back->params(), action.params());
    }

    void readingJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("paramCount");
        QTest::newRow("full")
            << R"({"_RemoteActionName":"version","_RemoteActionParams":{"a":"1"}})" << true
            << "version" << 1;
        QTest::newRow("params missing")
            << R"({"_RemoteActionName":"terminate"})" << true << "terminate" << 0;
        QTest::newRow("extra members") << R"({"x":1,"_RemoteActionName":"n"})" << true << "n" << 0;
        QTest::newRow("non-string values kept")
            << R"({"_RemoteActionName":"n","_RemoteActionParams":{"a":1,"b":[2]}})" << true << "n"
            << 2;
        QTest::newRow("not JSON") << "{\"_RemoteActionName\":" << false << "" << 0;
        QTest::newRow("empty") << "" << false << "" << 0;
        QTest::newRow("array") << R"(["_RemoteActionName"])" << false << "" << 0;
        QTest::newRow("string") << R"("_RemoteActionName")" << false << "" << 0;
        QTest::newRow("no name") << R"({"_RemoteActionParams":{}})" << false << "" << 0;
        QTest::newRow("name not a string") << R"({"_RemoteActionName":3})" << false << "" << 0;
        QTest::newRow("params not an object")
            << R"({"_RemoteActionName":"n","_RemoteActionParams":"x"})" << false << "" << 0;
        QTest::newRow("params an array")
            << R"({"_RemoteActionName":"n","_RemoteActionParams":[]})" << false << "" << 0;
        QTest::newRow("deeply nested")
            << QString(R"({"_RemoteActionName":"n","p":)") + QString(100000, QLatin1Char('['))
            << false << "" << 0;
    }
    void readingJson()
    {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        QFETCH(QString, name);
        QFETCH(int, paramCount);
        const std::optional<KTRemoteAction> action = KTRemoteAction::withJSON(json);
        QCOMPARE(action.has_value(), reads);
        if (!reads)
            return;
        QCOMPARE(action->name(), name);
        QCOMPARE(action->params().size(), paramCount);
    }

    void stringParametersOnly()
    {
        const auto action = KTRemoteAction::withJSON(
            R"({"_RemoteActionName":"n","_RemoteActionParams":{"hash":5,"s":"x"}})");
        QVERIFY(action);
        QVERIFY(action->valueForParameter("hash").isValid());
        QCOMPARE(action->stringForParameter("hash"), QString());
        QCOMPARE(action->stringForParameter("s"), QStringLiteral("x"));
        QCOMPARE(action->stringForParameter("missing"), QString());
    }
};

QTEST_GUILESS_MAIN(MessageWireTest)
#include "tst_messagewire.moc"
