#include "foundation/DraggedUrls.h"
#include "foundation/FileNames.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>

// What a drag from another program offers the ring, read from the formats file managers and
// browsers send.
class tst_DraggedUrls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void formats_data();
    void formats();
    void localPaths_data();
    void localPaths();
    void largeInput();

private:
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QByteArray url(const QString& name) const
    {
        // The result is percent-encoded, so a name that already holds a percent sign gets it
        // encoded again.
        return QUrl::fromLocalFile(file(name)).toEncoded();
    }

    QTemporaryDir m_dir;
};

void tst_DraggedUrls::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const QString name : { "a.txt", "b c.txt", "Notes.application-notes.txt" }) {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(m_dir.path()).mkdir("folder"));
    // Names that are not UTF-8, as a file manager escapes them.
    const QByteArray root = QFile::encodeName(m_dir.path());
    QFile latin1;
    QVERIFY(latin1.open(::open(root + "/caf\xe9.txt", O_CREAT | O_WRONLY, 0644),
        QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    QCOMPARE(::mkdir(root + "/dir\xff", 0755), 0);
}

void tst_DraggedUrls::formats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("urls");

    const QByteArray a = url("a.txt");
    const QByteArray bc = url("b%20c.txt").replace("%2520", "%20");
    QTest::newRow("file manager, in order")
        << "text/uri-list" << (bc + "\r\n" + a + "\r\n" + url("folder") + "/\r\n")
        << QStringList { file("b c.txt"), file("a.txt"), file("folder") } << QStringList {};
    QTest::newRow("comments, blank lines, bare LF")
        << "text/uri-list" << ("# from a test\n\n" + a + "\n") << QStringList { file("a.txt") }
        << QStringList {};
    QTest::newRow("links beside files")
        << "text/uri-list" << ("https://example.org/a?b=c#d\r\n" + a)
        << QStringList { file("a.txt") } << QStringList { "https://example.org/a?b=c#d" };
    QTest::newRow("links the link editor refuses")
        << "text/uri-list" << ("javascript:alert(1)\r\nDATA:text/html,x\r\n" + a)
        << QStringList { file("a.txt") } << QStringList {};
    QTest::newRow("moz-url script link")
        << "text/x-moz-url" << QByteArray("javascript:alert(document.cookie)\nX") << QStringList {}
        << QStringList {};
    QTest::newRow("empty list") << "text/uri-list" << QByteArray() << QStringList {}
                                << QStringList {};
    QTest::newRow("non-UTF-8 bytes")
        << "text/uri-list" << QByteArray("file:///tmp/\xff\xfe.txt\r\nhttp://\xe9t\xe9/\r\n")
        << QStringList {} << QStringList {};

    // "URL\ntitle" in UTF-16, as browsers drag a link.
    const QString moz = QStringLiteral("https://example.org/page\nExample page");
    QByteArray utf16(reinterpret_cast<const char*>(moz.utf16()), moz.size() * 2);
    QTest::newRow("moz-url UTF-16") << "text/x-moz-url" << utf16 << QStringList {}
                                    << QStringList { "https://example.org/page" };
    QTest::newRow("moz-url UTF-16 with BOM, two links")
        << "text/x-moz-url"
        << (QByteArray("\xff\xfe", 2)
               + QByteArray(reinterpret_cast<const char*>(
                                QStringLiteral("https://a.org/\nA\nhttps://b.org/\nB").utf16()),
                   34 * 2))
        << QStringList {} << QStringList { "https://a.org/", "https://b.org/" };
    QTest::newRow("moz-url UTF-8") << "text/x-moz-url" << QByteArray("https://c.org/x\nC")
                                   << QStringList {} << QStringList { "https://c.org/x" };
    QTest::newRow("moz-url file URL makes nothing")
        << "text/x-moz-url" << (a + "\na") << QStringList {} << QStringList {};

    QTest::newRow("plain-text URL") << "text/plain" << QByteArray(" https://example.org/x \n")
                                    << QStringList {} << QStringList { "https://example.org/x" };
    QTest::newRow("plain-text file URL makes nothing")
        << "text/plain" << a << QStringList {} << QStringList {};
    QTest::newRow("plain text, not URLs")
        << "text/plain" << QByteArray("https://a.org\nhello") << QStringList {} << QStringList {};
    QTest::newRow("a path is not a URL")
        << "text/plain" << file("a.txt").toUtf8() << QStringList {} << QStringList {};
}

void tst_DraggedUrls::formats()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, urls);
    QMimeData mime;
    mime.setData(format, data);
    const DraggedUrls dragged = DraggedUrls::fromMimeData(&mime);
    QCOMPARE(dragged.paths(), paths);
    QCOMPARE(dragged.urls(), urls);
    QCOMPARE(dragged.isEmpty(), paths.isEmpty() && urls.isEmpty());
}

void tst_DraggedUrls::localPaths_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QString>("path");
    const QByteArray root = QUrl::fromLocalFile(m_dir.path()).toEncoded();
    QTest::newRow("plain") << url("a.txt") << file("a.txt");
    QTest::newRow("localhost") << QByteArray("file://localhost" + root.mid(7) + "/a.txt")
                               << file("a.txt");
    QTest::newRow("\".app\" in the name")
        << url("Notes.application-notes.txt") << file("Notes.application-notes.txt");
    const QByteArray rootBytes = QFile::encodeName(m_dir.path());
    QTest::newRow("a file whose name is not UTF-8")
        << QByteArray(root + "/caf%E9.txt") << FileNames::decode(rootBytes + "/caf\xe9.txt");
    QTest::newRow("a folder whose name is not UTF-8")
        << QByteArray(root + "/dir%FF/") << FileNames::decode(rootBytes + "/dir\xff");
    QTest::newRow("the same name in UTF-8 is another file")
        << QByteArray(root + "/caf%C3%A9.txt") << QString();
    QTest::newRow("doubled slash") << QByteArray(root + "//a.txt") << file("a.txt");
    QTest::newRow("other host") << QByteArray("file://elsewhere" + root.mid(7) + "/a.txt")
                                << QString();
    QTest::newRow("NUL byte") << QByteArray(root + "/a.txt%00.png") << QString();
    QTest::newRow("dot-dot") << QByteArray(root + "/folder/../a.txt") << QString();
    QTest::newRow("escaped dot-dot") << QByteArray(root + "/folder/%2E%2E/a.txt") << QString();
    QTest::newRow("dot") << QByteArray(root + "/./a.txt") << QString();
    QTest::newRow("relative") << QByteArray("file:a.txt") << QString();
    QTest::newRow("missing") << QByteArray(root + "/gone.txt") << QString();
    QTest::newRow("not a file URL") << QByteArray("https://example.org/") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
}

void tst_DraggedUrls::localPaths()
{
    // From here on url is the fetched bytes and hides the member function of that name.
    QFETCH(QByteArray, url);
    QFETCH(QString, path);
    QCOMPARE(DraggedUrls::localPath(url), path);
}

void tst_DraggedUrls::largeInput()
{
    // A 100 KB URL is one link; 500 files keep their order.
    const QByteArray longUrl = "https://example.org/?q=" + QByteArray(100 * 1024, 'x');
    QCOMPARE(
        DraggedUrls::fromUriList(longUrl).urls(), QStringList { QString::fromLatin1(longUrl) });
    QByteArray list;
    // Even positions hold the folder and odd ones a.txt, which is why index 1 is a.txt below. With
    // two distinct URLs repeated, a size of 500 also shows that duplicates are kept.
    for (int i = 0; i < 500; ++i)
        list += url(i % 2 ? "a.txt" : "folder") + "\r\n";
    const DraggedUrls many = DraggedUrls::fromUriList(list);
    QCOMPARE(many.paths().size(), 500);
    QCOMPARE(many.paths().at(1), file("a.txt"));
    // A null pointer counts as a drag without data and gives an empty result.
    QCOMPARE(DraggedUrls::fromMimeData(nullptr).isEmpty(), true);
}

QTEST_MAIN(tst_DraggedUrls)
#include "tst_draggedurls.moc"
