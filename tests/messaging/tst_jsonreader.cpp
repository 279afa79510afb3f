// The JSON reader of incoming messages, checked against QJsonDocument where both must agree.
#include "messaging/JsonReader.h"

#include <QJsonDocument>
#include <QTest>

class JsonReaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void agreesWithQJsonDocument_data();
    void agreesWithQJsonDocument();
    void valuesHaveTheirTypes();
    void escapesAndSurrogates_data();
    void escapesAndSurrogates();
    void nestingIsBounded();
};

void JsonReaderTest::agreesWithQJsonDocument_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("likeQt");
    const auto row = [](const QByteArray& json, bool accepted, bool likeQt = true) {
        QTest::newRow(json.left(40).constData()) << json << accepted << likeQt;
    };
    row(R"({})", true);
    row(R"([])", true);
    row(R"({"a":"b"})", true);
    row(R"( { "a" : [ 1 , 2.5 , -3e2 , true , false , null ] } )", true);
    row(R"({"s":"\"\\\/\b\f\n\r\t"})", true);
    row(R"({"u":"\u00e9\u6771\ud83d\ude00"})", true);
    row("{\"raw\":\"Gr\xc3\xbc\xc3\x9f"
        "e \xe6\x9d\xb1 \xf0\x9f\x98\x80\"}",
        true);
    row(R"({"a":{"b":{"c":[[],[{}]]}}})", true);
    row(R"({"dup":1,"dup":2})", true);
    row(R"({"big":12345678901234567890})", true);
    row(R"({"":""})", true);
    row(R"({"a":-0.0e-0})", true);
    for (const char* refused :
        { "", " ", "{", "}", R"({"a"})", R"({"a":})", R"({"a":1,})", R"([1,])", R"({,})",
            R"({'a':1})", R"({a:1})", R"({"a":01})", R"({"a":-})", R"({"a":+1})", R"({"a":1e})",
            R"({"a":tru})", R"({"a":True})", R"({"a":nul})", R"({"a":"\u12"})", R"({"a":"\u12G4"})",
            R"({"a":"unterminated})", R"({} {})", R"({}x)", "{\"a\":\"\xff\"}",
            "{\"a\":\"\xc0\xaf\"}", "{\"a\":\"\xed\xa0\x80\"}", "{\"a\":\"\xc3\"}" })
        row(refused, false);
    // Strict where Qt is lenient: RFC 8259 has no such numbers, escapes, raw control
    // characters or byte order mark.
    for (const char* lenient : { R"({"a":1.})", R"({"a":.5})", R"({"a":"\x"})",
             "{\"a\":\"line\nbreak\"}", "{\"a\":\"tab\there\"}", "\xef\xbb\xbf{}" })
        row(lenient, false, false);
    // No message carries an integer past 64 bits; Qt rounds it to a double.
    row(R"({"big":123456789012345678901234})", false, false);
    // Qt wants an object or array on top; a message is an object either way.
    row(R"("text")", true, false);
    row(R"(0)", true, false);
}

void JsonReaderTest::agreesWithQJsonDocument()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, accepted);
    QFETCH(bool, likeQt);
    const std::optional<QVariant> value = JsonReader::read(json);
    QCOMPARE(value.has_value(), accepted);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    QCOMPARE(error.error == QJsonParseError::NoError, likeQt ? accepted : !accepted);
    if (value && likeQt) {
        // Compared through JSON text: Qt and we may pick different number types.
        QCOMPARE(QJsonDocument::fromVariant(*value).toJson(QJsonDocument::Compact),
            document.toJson(QJsonDocument::Compact));
    }
}

void JsonReaderTest::valuesHaveTheirTypes()
{
    const auto value
        = JsonReader::read(R"({"s":"x","i":42,"r":1.5,"t":true,"n":null,"l":[1],"o":{"k":"v"}})");
    QVERIFY(value);
    const QVariantMap map = value->toMap();
    QCOMPARE(map.value("s").typeId(), QMetaType::QString);
    QCOMPARE(map.value("i"), QVariant(qint64(42)));
    QCOMPARE(map.value("r"), QVariant(1.5));
    QCOMPARE(map.value("t"), QVariant(true));
    QVERIFY(map.contains("n") && map.value("n").isNull());
    QCOMPARE(map.value("l"), QVariant(QVariantList { qint64(1) }));
    QCOMPARE(map.value("o"), QVariant(QVariantMap { { "k", "v" } }));
}

void JsonReaderTest::escapesAndSurrogates_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("text");
    QTest::newRow("pair") << QByteArray(R"("\ud83d\ude00")") << QStringLiteral("😀");
    QTest::newRow("bmp") << QByteArray(R"("\u00E9\u0041")") << QStringLiteral("éA");
    QTest::newRow("lone high") << QByteArray(R"("\ud83d")") << QString();
    QTest::newRow("lone low") << QByteArray(R"("\ude00x")") << QString();
    QTest::newRow("high then non-low") << QByteArray(R"("\ud83d\u0041")") << QString();
}

void JsonReaderTest::escapesAndSurrogates()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, text);
    const std::optional<QVariant> value = JsonReader::read(json);
    QCOMPARE(value.has_value(), !text.isEmpty());
    if (value)
        QCOMPARE(value->toString(), text);
}

void JsonReaderTest::nestingIsBounded()
{
    const auto nested = [](int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); };
    QVERIFY(JsonReader::read(nested(JsonReader::kMaxDepth)));
    QVERIFY(!JsonReader::read(nested(JsonReader::kMaxDepth + 1)));
    QVERIFY(!JsonReader::read(QByteArray(1 << 20, '{')));
}

QTEST_GUILESS_MAIN(JsonReaderTest)
#include "tst_jsonreader.moc"
