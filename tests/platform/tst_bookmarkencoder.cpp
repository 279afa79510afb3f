// Bookmark records written by hand must read back exactly as the general writer's do.
#include "foundation/PropertyList.h"
#include "platform/linux/BookmarkEncoder.h"

#include <QTest>

#include <limits>

// The general writer serves as the reference: both outputs pass through the same reader and must
// give equal values, though their bytes may differ.
class tst_BookmarkEncoder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsBackLikeTheGeneralWriter_data();
    void readsBackLikeTheGeneralWriter();
};

void tst_BookmarkEncoder::readsBackLikeTheGeneralWriter_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("number");
    const auto row = [](const char* name, const QString& path, qint64 number) {
        QTest::newRow(name) << path << number;
    };
    row("short", "/tmp/a", 0);
    // The binary format keeps lengths up to 14 in the marker byte; from 15 on, the length follows
    // as an integer of its own.
    row("14 characters", "/tmp/abcdefghi", 255);
    row("15 characters", "/tmp/abcdefghij", 256);
    // 306 characters push later objects past offset 255, so one byte per offset no longer
    // suffices.
    row("long, wide offsets", "/home/" + QString(300, 'x'), 65535);
    row("empty", QString(), 65536);
    // 0xffffffff is the largest number that fits four bytes; the next row, one higher, needs
    // eight.
    row("accents", QStringLiteral("/home/zoë/Grüße.txt"), 0xffffffffLL);
    row("astral", QStringLiteral("/tmp/😀 and 東"), 0x100000000LL);
    row("long wide text", QStringLiteral("/tmp/") + QString(200, QChar(0x00e9)), 1);
    row("largest", "/x", std::numeric_limits<qint64>::max());
    row("negative", "/x", -1);
    row("smallest", "/x", std::numeric_limits<qint64>::min());
}

void tst_BookmarkEncoder::readsBackLikeTheGeneralWriter()
{
    QFETCH(QString, path);
    QFETCH(qint64, number);
    BookmarkEncoder encoder;
    encoder.addText("path", path);
    encoder.addInteger("device", number);
    encoder.addInteger("inode", 7);
    const QVariantMap expected { { "path", path }, { "device", number }, { "inode", qint64(7) } };
    const std::optional<QVariant> ours = PropertyList::fromData(encoder.data());
    const std::optional<QVariant> general
        = PropertyList::fromData(PropertyList::toData(expected, PropertyList::Format::Binary));
    QVERIFY(ours);
    QVERIFY(general);
    QCOMPARE(*ours, *general);
    // Checked against the input too, since two equally wrong results would pass the comparison
    // above.
    QCOMPARE(ours->toMap().value("path").toString(), path);
    QCOMPARE(ours->toMap().value("device").toLongLong(), number);
}

QTEST_GUILESS_MAIN(tst_BookmarkEncoder)
#include "tst_bookmarkencoder.moc"
