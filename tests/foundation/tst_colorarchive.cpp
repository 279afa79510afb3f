/*
 * Checks colour archives in both directions: reading a stored list from a fixture, encoding and
 * decoding single colours, and refusing damaged data. The fixture test and the layout test walk
 * the data with TypedStreamReader, calling readHeader() first and then readGroup() for one group
 * after another, and look up the objects a group refers to. The other tests go through
 * ColorArchive::encode() and decode() alone. Hand-made bad input and every shortened form of a
 * good archive must give no colour at all.
 */
#include "foundation/ColorArchive.h"
#include "foundation/TypedStreamReader.h"

#include <QFile>
#include <QTest>

using Value = TypedStreamReader::Value;

class tst_ColorArchive : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsColourList();
    void roundTrip_data();
    void roundTrip();
    void writesCalibratedRgb();
    void rejectsMalformed_data();
    void rejectsMalformed();
    void everyTruncationIsAbsent();
};

namespace {

QString fixture(const QString& name)
{
    // With the variable unset the path becomes "/" plus the name, and the open checks in
    // readsColourList() print that path when they fail.
    return qEnvironmentVariable("ORVEX_FIXTURE_DIR") + QLatin1Char('/') + name;
}

QByteArray header()
{
    return QByteArray("\x04\x0bstreamtyped\x81\xe8\x03", 16);
}

} // namespace

// A colour list: 1, nil, the count, then (colour, name) pairs.
void tst_ColorArchive::readsColourList()
{
    QFile clr(fixture(QStringLiteral("colorlist-emacs.clr")));
    QFile expected(fixture(QStringLiteral("colorlist-emacs.txt")));
    QVERIFY2(clr.open(QIODevice::ReadOnly), qPrintable(clr.fileName()));
    QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(expected.fileName()));

    TypedStreamReader reader(clr.readAll());
    QVERIFY(reader.readHeader());
    const auto first = reader.readGroup();
    QVERIFY(first && first->size() == 1);
    QCOMPARE(first->front().integer, 1);
    const auto second = reader.readGroup();
    QVERIFY(second && second->size() == 2);
    QCOMPARE(second->at(0).type, Value::Type::Nil);
    const qint64 count = second->at(1).integer;
    QCOMPARE(count, 752);

    QList<std::pair<QString, QColor>> colours;
    for (qint64 i = 0; i < count; ++i) {
        const auto pair = reader.readGroup();
        QVERIFY2(pair && pair->size() == 2, qPrintable(QString::number(i)));
        // A group carries references, not the objects themselves, so both are looked up in the
        // reader and tested for null before their values are used.
        const auto* colourObject = reader.object(pair->at(0).object);
        const auto* nameObject = reader.object(pair->at(1).object);
        QVERIFY(colourObject && nameObject);
        QCOMPARE(nameObject->classes.first(), QStringLiteral("NSString"));
        const auto colour = ColorArchive::fromObject(*colourObject);
        QVERIFY2(colour, qPrintable(QString::number(i)));
        colours.append({ QString::fromUtf8(nameObject->values.at(0).bytes), *colour });
    }
    // Ending exactly here shows that the stored count and the number of pairs agree, with nothing
    // left over after the last colour.
    QVERIFY(reader.atEnd());
    QVERIFY(!reader.failed());

    int checked = 0;
    while (!expected.atEnd()) {
        const QString line = QString::fromUtf8(expected.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // index name (may contain spaces) red green blue alpha
        QStringList fields = line.split(QLatin1Char(' '));
        // The shortest valid line has an index, a one-word name and four channels. Taking the
        // numbers off both ends leaves the name: "7 light blue 0.1 0.2 0.3 1" loses 7 at the front
        // and four values at the back, and "light blue" remains.
        QVERIFY(fields.size() >= 6);
        const int index = fields.takeFirst().toInt();
        const double alpha = fields.takeLast().toDouble();
        const double blue = fields.takeLast().toDouble();
        const double green = fields.takeLast().toDouble();
        const double red = fields.takeLast().toDouble();
        const auto& [name, colour] = colours.at(index);
        QCOMPARE(name, fields.join(QLatin1Char(' ')));
        // QColor keeps 16 bits per channel.
        QVERIFY(qAbs(colour.redF() - red) < 1e-4);
        QVERIFY(qAbs(colour.greenF() - green) < 1e-4);
        QVERIFY(qAbs(colour.blueF() - blue) < 1e-4);
        QVERIFY(qAbs(colour.alphaF() - alpha) < 1e-4);
        ++checked;
    }
    // Without this count an empty expectation file, or one with nothing but comments, would pass
    // without comparing a single colour.
    QCOMPARE(checked, 12);
}

void tst_ColorArchive::roundTrip_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("fractions") << QColor::fromRgbF(0.5647f, 0.9333f, 0.1f, 0.75f);
    // An alpha of zero must not wipe out the other channels, which are still compared after
    // decoding.
    QTest::newRow("transparent") << QColor::fromRgbF(0.2f, 0.4f, 0.6f, 0.0f);
    QTest::newRow("hsv input") << QColor::fromHsv(200, 128, 64);
}

void tst_ColorArchive::roundTrip()
{
    QFETCH(QColor, colour);
    const auto decoded = ColorArchive::decode(ColorArchive::encode(colour));
    QVERIFY(decoded);
    const QColor rgb = colour.toRgb();
    // The channels are compared one by one because QColor's == also requires the same spec and
    // identical 16-bit values. The tolerance of 1e-4 is several steps wide, as one step is
    // 1/65535, about 1.5e-5.
    QVERIFY(qAbs(decoded->redF() - rgb.redF()) < 1e-4);
    QVERIFY(qAbs(decoded->greenF() - rgb.greenF()) < 1e-4);
    QVERIFY(qAbs(decoded->blueF() - rgb.blueF()) < 1e-4);
    QVERIFY(qAbs(decoded->alphaF() - rgb.alphaF()) < 1e-4);
}

// The archive is one NSColor object (superclass NSObject) with space code 1 and four floats.
void tst_ColorArchive::writesCalibratedRgb()
{
    TypedStreamReader reader(ColorArchive::encode(QColor::fromRgbF(1.0f, 0.5f, 0.0f, 1.0f)));
    QVERIFY(reader.readHeader());
    const auto group = reader.readGroup();
    QVERIFY(group && group->size() == 1);
    const auto* object = reader.object(group->front().object);
    QVERIFY(object);
    QCOMPARE(
        object->classes, QStringList({ QStringLiteral("NSColor"), QStringLiteral("NSObject") }));
    QCOMPARE(object->values.size(), std::size_t(5));
    QCOMPARE(object->values[0].type, Value::Type::Integer);
    QCOMPARE(object->values[0].integer, 1);
    QCOMPARE(object->values[1].real, 1.0);
    // As 0.5 * 65535 is 32767.5, no 16-bit value stands for one half exactly. The nearest, 32768,
    // reads back as about 0.500008, whereas 0 and 1 survive unchanged and are compared without a
    // margin.
    QVERIFY(qAbs(object->values[2].real - 0.5) < 1e-4); // QColor keeps 16 bits
    QCOMPARE(object->values[3].real, 0.0);
    QVERIFY(reader.atEnd());
}

void tst_ColorArchive::rejectsMalformed_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray colourClass("\x84\x84\x84\x07NSColor\x00\x84\x84\x08NSObject\x00\x85", 23);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("a plain text value");
    QTest::newRow("header only") << header();
    QTest::newRow("keyed archive") << QByteArray("bplist00\xd0\x08", 10);
    // One letter differs from header() and the length is the same, so the signature text itself
    // has to be compared.
    QTest::newRow("wrong signature") << QByteArray("\x04\x0bstreamtypex\x81\xe8\x03", 16);
    // The stream is well formed up to this point, but a root that is nil has no object to make a
    // colour from.
    QTest::newRow("nil root") << header() + QByteArray("\x84\x01@\x85", 4);
    QTest::newRow("a string, not a colour") << header()
            + QByteArray("\x84\x01@\x84\x84\x84\x08NSString\x01\x85\x84\x01+\x02hi\x86", 22);
    QTest::newRow("named colour space")
        << header() + QByteArray("\x84\x01@", 3) + colourClass + QByteArray("\x84\x01c\x06\x86", 5);
    QTest::newRow("too few components") << header() + QByteArray("\x84\x01@", 3) + colourClass
            + QByteArray("\x84\x01c\x01\x84\x02\x66\x66\x01\x01\x86", 11);
    QTest::newRow("not a float") << header() + QByteArray("\x84\x01@", 3) + colourClass
            + QByteArray("\x84\x01\x63\x01\x84\x04\x66\x66\x66\x40\x01\x01\x01\x01\x86", 15);
    QTest::newRow("reference out of range") << header() + QByteArray("\x84\x01@\x84\xa0", 5);
    QTest::newRow("string reference out of range") << header() + QByteArray("\xa0", 1);
    // A length comes from the data and may be larger than what is left, or below zero as in the
    // next row. Both have to end in an absent result, not in a read past the buffer.
    QTest::newRow("length beyond data") << header() + QByteArray("\x84\x82\xff\xff\xff\x7f@", 7);
    QTest::newRow("negative length") << header() + QByteArray("\x84\xf0@", 3);
    QTest::newRow("unknown type") << header() + QByteArray("\x84\x01^\x01", 4);
}

void tst_ColorArchive::rejectsMalformed()
{
    QFETCH(QByteArray, data);
    QVERIFY(!ColorArchive::decode(data));
}

void tst_ColorArchive::everyTruncationIsAbsent()
{
    const QByteArray full = ColorArchive::encode(QColor::fromRgbF(0.3f, 0.6f, 0.9f, 0.5f));
    // The whole archive has to decode first; otherwise an encoder that produces rubbish would let
    // the loop below succeed for the wrong reason.
    QVERIFY(ColorArchive::decode(full));
    // The loop stops one byte short of the full size, so the longest prefix lacks just the last
    // byte and must still be refused. The message gives the prefix length that was accepted.
    for (qsizetype n = 0; n < full.size(); ++n)
        QVERIFY2(!ColorArchive::decode(full.left(n)), qPrintable(QString::number(n)));
}

QTEST_GUILESS_MAIN(tst_ColorArchive)
#include "tst_colorarchive.moc"
