// Window properties set by other clients, read whatever bytes they hold.
#include "platform/linux/X11PropertyParser.h"

#include <QTest>

namespace {
// Lays the values end to end in the machine's own byte order, four bytes each, so words({ 1, 1,
// 0xff0000ff }) gives 12 bytes.
QByteArray words(std::initializer_list<quint32> values)
{
    QByteArray bytes;
    for (quint32 v : values)
        bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    return bytes;
}
} // namespace

class tst_X11PropertyParser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wordsIgnoreATrailingPartialWord();
    void wmClass_data();
    void wmClass();
    void largestIcon_data();
    void largestIcon();
};

void tst_X11PropertyParser::wordsIgnoreATrailingPartialWord()
{
    // Two stray bytes after two whole words make 10 bytes, which hold 2 words; the remainder is
    // dropped rather than padded into a third.
    QCOMPARE(X11PropertyParser::words(words({ 7, 0x400001 }) + "\x01\x02"),
        (QList<quint32> { 7, 0x400001 }));
    QVERIFY(X11PropertyParser::words("abc").isEmpty());
}

void tst_X11PropertyParser::wmClass_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    // The lengths are passed because the values hold NULs: a QByteArray built from the literal
    // alone would stop after "xterm".
    QTest::newRow("both") << QByteArray("xterm\0XTerm\0", 12) << "xterm"
                          << "XTerm";
    QTest::newRow("no final NUL") << QByteArray("xterm\0XTerm", 11) << "xterm"
                                  << "XTerm";
    QTest::newRow("name only") << QByteArray("xterm") << "xterm" << QString();
    // A leading NUL makes an empty first part, so the text behind it is the class and not the
    // name.
    QTest::newRow("class only") << QByteArray("\0XTerm\0", 7) << QString() << "XTerm";
    QTest::newRow("empty") << QByteArray() << QString() << QString();
    QTest::newRow("extra parts") << QByteArray("a\0b\0c\0", 6) << "a"
                                 << "b";
}

void tst_X11PropertyParser::wmClass()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, name);
    QFETCH(QString, cls);
    const X11PropertyParser::WmClass parsed = X11PropertyParser::wmClass(value);
    QCOMPARE(parsed.resourceName, name);
    QCOMPARE(parsed.resourceClass, cls);
}

void tst_X11PropertyParser::largestIcon_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<quint32>("firstPixel");
    const QByteArray small = words({ 1, 1, 0xff0000ff });
    const QByteArray large = words({ 2, 2, 0x80ff0000, 1, 2, 3 });
    // An icon is width, height, then width * height ARGB pixels. Its place in the property must
    // not matter: 2x2 wins over 1x1 in either order.
    QTest::newRow("larger second") << small + large << QSize(2, 2) << 0x80ff0000u;
    QTest::newRow("larger first") << large + small << QSize(2, 2) << 0x80ff0000u;
    // A 16x16 icon needs 256 pixels but two follow, so it is dropped and the icon read before it
    // survives.
    QTest::newRow("truncated last kept first")
        << small + words({ 16, 16, 1, 2 }) << QSize(1, 1) << 0xff0000ffu;
    QTest::newRow("truncated only") << words({ 16, 16, 1, 2 }) << QSize() << 0u;
    // A zero side ends the scan: the valid 1x1 icon behind it is not picked up.
    QTest::newRow("zero side") << words({ 0, 5 }) + small << QSize() << 0u;
    QTest::newRow("side past limit") << words({ 1025, 1 }) << QSize() << 0u;
    // Overflowing width * height must not pass the length check.
    QTest::newRow("huge area") << words({ 0xffffffff, 0xffffffff, 1 }) << QSize() << 0u;
    QTest::newRow("header only") << words({ 2 }) << QSize() << 0u;
    QTest::newRow("partial word") << small + "\x01" << QSize(1, 1) << 0xff0000ffu;
}

void tst_X11PropertyParser::largestIcon()
{
    QFETCH(QByteArray, value);
    QFETCH(QSize, size);
    QFETCH(quint32, firstPixel);
    const QImage icon = X11PropertyParser::largestIcon(value);
    // A default QSize is invalid and stands for "no icon expected"; the guard below then keeps the
    // null image from being asked for a pixel.
    QCOMPARE(icon.isNull(), !size.isValid());
    if (!icon.isNull()) {
        QCOMPARE(icon.size(), size);
        QCOMPARE(icon.pixel(0, 0), firstPixel);
    }
}

QTEST_GUILESS_MAIN(tst_X11PropertyParser)
#include "tst_x11propertyparser.moc"
