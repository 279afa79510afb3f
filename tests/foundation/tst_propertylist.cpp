#include "foundation/PlistInputGuard.h"
#include "foundation/PlistUid.h"
#include "foundation/PropertyList.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

class tst_PropertyList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void refusesInputThatWouldAbort_data();
    void refusesInputThatWouldAbort();
    void nestingUpToTheLimitReads();
    void aNulInsideAStringIsKept_data();
    void aNulInsideAStringIsKept();
    void containersPastTheLimitAreRefused_data();
    void containersPastTheLimitAreRefused();
};

namespace {

QByteArray bigEndian(quint64 v, int size)
{
    QByteArray out(size, '\0');
    // Fills from the last byte backwards: 0x0102 in two bytes gives 01 02. Higher bytes that do
    // not fit are dropped.
    for (int i = size - 1; i >= 0; --i, v >>= 8)
        out[i] = char(v & 0xff);
    return out;
}

// A binary property list from its objects (already encoded, references two bytes wide).
QByteArray binaryPlist(const QList<QByteArray>& objects, quint64 top = 0)
{
    QByteArray out("bplist00");
    QByteArray table;
    for (const QByteArray& object : objects) {
        // The offset is noted before the object is appended, so the first entry is 8, just after
        // the "bplist00" header.
        table += bigEndian(quint64(out.size()), 4);
        out += object;
    }
    const quint64 tableOffset = quint64(out.size());
    out += table;
    // The 32-byte trailer: six zero bytes, the width of an offset (4), the width of a reference
    // (2), then object count, top object and table position in eight bytes each. The two widths
    // must match what the table and the encoded objects use.
    out += QByteArray(6, '\0') + char(4) + char(2) + bigEndian(quint64(objects.size()), 8)
        + bigEndian(top, 8) + bigEndian(tableOffset, 8);
    return out;
}

// Arrays nested `depth` deep, in binary form.
QByteArray nestedBinaryArrays(int depth)
{
    QList<QByteArray> objects;
    // Object i is an array with one element, object i + 1. A depth of 2 gives 0 -> 1 -> 2, where
    // object 2 is the empty array added after the loop. References are two bytes, so depth must
    // stay within 65535.
    for (int i = 0; i < depth; ++i)
        objects << QByteArray(1, char(0xa1)) + bigEndian(quint64(i + 1), 2);
    objects << QByteArray(1, char(0xa0));
    return binaryPlist(objects);
}

QByteArray nestedXmlArrays(int depth)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">"
        + QByteArray("<array>").repeated(depth) + "<array/>"
        + QByteArray("</array>").repeated(depth) + "</plist>";
}

} // namespace

void tst_PropertyList::roundTrip_data()
{
    QTest::addColumn<PropertyList::Format>("format");
    QTest::newRow("xml") << PropertyList::Format::Xml;
    QTest::newRow("binary") << PropertyList::Format::Binary;
}

void tst_PropertyList::roundTrip()
{
    QFETCH(PropertyList::Format, format);
    const QVariantMap value {
        { QStringLiteral("int"), qint64(-5) },
        { QStringLiteral("big"), qint64(1) << 40 },
        { QStringLiteral("real"), 2.5 },
        { QStringLiteral("bool"), false },
        { QStringLiteral("text"), QStringLiteral("grüße ✓") },
        { QStringLiteral("data"), QByteArray("\x00\xff", 2) },
        { QStringLiteral("date"),
            QDateTime(QDate(2020, 2, 29), QTime(12, 30, 15), QTimeZone::utc()) },
        { QStringLiteral("list"), QVariantList { 1, QStringLiteral("x") } },
        { QStringLiteral("uid"), QVariant::fromValue(PlistUid { 7 }) },
    };
    const auto back = PropertyList::fromData(PropertyList::toData(value, format));
    QVERIFY(back);
    const QVariantMap map = back->toMap();
    QCOMPARE(map.value(QStringLiteral("int")).toLongLong(), -5);
    QCOMPARE(map.value(QStringLiteral("big")).toLongLong(), qint64(1) << 40);
    QCOMPARE(map.value(QStringLiteral("real")).toDouble(), 2.5);
    QCOMPARE(map.value(QStringLiteral("bool")), QVariant(false));
    QCOMPARE(map.value(QStringLiteral("text")).toString(), QStringLiteral("grüße ✓"));
    QCOMPARE(map.value(QStringLiteral("data")).toByteArray(), QByteArray("\x00\xff", 2));
    QCOMPARE(map.value(QStringLiteral("date")).toDateTime(),
        value.value(QStringLiteral("date")).toDateTime());
    QCOMPARE(map.value(QStringLiteral("list")).toList().size(), 2);
    // The uid is compared for the binary format only; the XML run makes no claim about it.
    if (format == PropertyList::Format::Binary)
        QCOMPARE(map.value(QStringLiteral("uid")).value<PlistUid>().value, 7u);
}

// libplist asserts (aborting the process) on NUL inside keys, and overflows the stack on deep
// nesting; such files must read as "not a property list" instead.
void tst_PropertyList::refusesInputThatWouldAbort_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray xmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";
    QTest::newRow("xml NUL in string")
        << xmlHead + QByteArray("<dict><key>k</key><string>a\0b</string></dict></plist>", 53);
    QTest::newRow("xml NUL in key")
        << xmlHead + QByteArray("<dict><key>k\0</key><string>a</string></dict></plist>", 52);
    const QByteArray utf16Nul = QByteArray("\x62\x00k\x00\x00", 5);
    const QByteArray one("\x10\x01", 2);
    QTest::newRow("binary NUL in key")
        << binaryPlist({ QByteArray("\xd1\x00\x01\x00\x02", 5), utf16Nul, one });
    QTest::newRow("binary cycle") << binaryPlist({ QByteArray("\xa1\x00\x00", 3) });
    QTest::newRow("binary reference out of range")
        << binaryPlist({ QByteArray("\xa1\x00\x09", 3) });
    QTest::newRow("binary string longer than file")
        << binaryPlist({ QByteArray("\x6f\x13\x7f\xff\xff\xff", 6) });
    QTest::newRow("binary nested too deep") << nestedBinaryArrays(5000);
    QTest::newRow("xml nested too deep") << nestedXmlArrays(200000);
    QTest::newRow("binary trailer only") << QByteArray("bplist00") + QByteArray(32, '\xff');
}

void tst_PropertyList::refusesInputThatWouldAbort()
{
    QFETCH(QByteArray, data);
    QVERIFY(!PropertyList::fromData(data));
}

void tst_PropertyList::nestingUpToTheLimitReads()
{
    // Together with the rows above this brackets the limit: 300 levels must read, while 5000 in
    // binary and 200000 in XML must not.
    QVERIFY(PropertyList::fromData(nestedBinaryArrays(300)));
    QVERIFY(PropertyList::fromData(nestedXmlArrays(300)));
    // The same builder gives a readable file when nothing is wrong with it.
    const auto ok = PropertyList::fromData(
        binaryPlist({ QByteArray("\xa1\x00\x01", 3), QByteArray("\x62\x00k\x00\xe9", 5) }));
    QVERIFY(ok);
    QCOMPARE(ok->toList().value(0).toString(), QStringLiteral("ké"));
}

void tst_PropertyList::aNulInsideAStringIsKept_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short, ASCII") << QStringLiteral("a\0b");
    QTest::newRow("a script") << QStringLiteral("echo one\0\necho two — and more after it");
}

// Written and read by their lengths: the text after a NUL is not lost on the way to the disk
// and back (the file is binary then, as XML cannot hold a NUL).
void tst_PropertyList::aNulInsideAStringIsKept()
{
    QFETCH(QString, text);
    const QVariantList list { QVariantMap { { QStringLiteral("script"), text } } };
    const QByteArray data = PropertyList::toData(list);
    QVERIFY(data.startsWith("bplist00"));
    const auto back = PropertyList::fromData(data);
    QVERIFY(back);
    QCOMPARE(back->toList().value(0).toMap().value(QStringLiteral("script")).toString(), text);
    // As another writer lays an ASCII one out, a NUL among its bytes.
    const auto ascii = PropertyList::fromData(
        binaryPlist({ QByteArray("\xa1\x00\x01", 3), QByteArray("\x53" "a\0b", 4) }));
    QVERIFY(ascii);
    QCOMPARE(ascii->toList().value(0).toString(), QStringLiteral("a\0b"));
}

void tst_PropertyList::containersPastTheLimitAreRefused_data()
{
    QTest::addColumn<QByteArray>("atLimit");
    QTest::addColumn<QByteArray>("pastLimit");
    const auto xmlDict = [](quint64 entries) {
        QByteArray body;
        for (quint64 i = 0; i < entries; ++i)
            body += "<key>k" + QByteArray::number(i) + "</key><true/>";
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    };
    // Every entry is the one true value after the array.
    const auto binaryArray = [](quint64 entries) {
        const QByteArray refs = bigEndian(1, 2).repeated(qsizetype(entries));
        return binaryPlist(
            { QByteArray("\xaf\x13", 2) + bigEndian(entries, 8) + refs, QByteArray(1, '\x09') });
    };
    QTest::newRow("xml dictionary")
        << xmlDict(PlistInputGuard::kMaxEntries) << xmlDict(PlistInputGuard::kMaxEntries + 1);
    QTest::newRow("binary array") << binaryArray(PlistInputGuard::kMaxEntries)
                                  << binaryArray(PlistInputGuard::kMaxEntries + 1);
}

// A dictionary of a million keys would take libplist many seconds and half a gigabyte.
void tst_PropertyList::containersPastTheLimitAreRefused()
{
    QFETCH(QByteArray, atLimit);
    QFETCH(QByteArray, pastLimit);
    QVERIFY(PropertyList::fromData(atLimit));
    QVERIFY(!PropertyList::fromData(pastLimit));
}

QTEST_GUILESS_MAIN(tst_PropertyList)
#include "tst_propertylist.moc"
