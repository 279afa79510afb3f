/*
 * Checks how files are written, read and set aside on disk, including the cases where the disk or
 * the path does not cooperate. A failed write must leave the old content and no leftovers, and
 * links and file modes must survive a successful one. Reading is limited to regular files within a
 * size cap, and each kind of refusal has its own state. The tests use real files, links and fifos
 * in a temporary folder, which init replaces before each test and each data row, so nothing
 * carries over.
 */
#include "foundation/AtomicFileWriter.h"
#include "foundation/PropertyList.h"
#include "foundation/StoredFileReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class tst_StoredFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void fileSizeLimitKeepsTheOldFile_data();
    void fileSizeLimitKeepsTheOldFile();
    void failureIsLoggedOnceAndRecoverySaysSo();
    void writesThroughLinksAndKeepsTheMode();
    void danglingLinkIsTreatedAsMissing();
    void readsOnlyRegularFilesUpToTheCap();
    void movingAsideNeverReplacesAnEarlierCopy();

private:
    QString path(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    // Replaced in init, before which path() must not be called. Replacing it also removes the
    // previous folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// By default a failed check here returns from this helper only; the test is marked as failed but
// its next statements still run.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs the write in a child under a file-size limit, as a full disk would stop it. The child
// answers 0 when the write reported failure, 1 when it claimed success.
int writeUnderLimit(const QString& path, const QByteArray& bytes, rlim_t limit)
{
    // The limit applies to the process that sets it, and the hard limit is lowered too. A child
    // takes it along when it ends, so the test itself can go on writing.
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit small { limit, limit };
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::_exit(AtomicFileWriter::write(path, bytes, QStringLiteral("the test file")) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Writing past the limit raises SIGXFSZ, which by default kills the process. That gives 128
    // plus the signal number, so a killed child matches neither 0 nor 1 and the test fails.
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

} // namespace

void tst_StoredFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_StoredFiles::fileSizeLimitKeepsTheOldFile_data()
{
    QTest::addColumn<int>("newSize");
    // Small writes are the ones a buffering writer loses: it only finds out when committing.
    QTest::newRow("small, 4 KB") << 4096;
    QTest::newRow("exactly 16 KB") << 16384;
    QTest::newRow("large, 1 MB") << (1 << 20);
}

void tst_StoredFiles::fileSizeLimitKeepsTheOldFile()
{
    QFETCH(int, newSize);
    const QString file = path("menuItems.plist");
    QByteArray old(2400, '\0');
    // A repeating alphabet differs from the new content, all "x", at nearly every byte, so a
    // partly overwritten file cannot pass for the old one.
    for (int i = 0; i < old.size(); ++i)
        old[i] = char('a' + i % 26);
    put(file, old);

    // The limit is below the new size and above the old one.
    QCOMPARE(writeUnderLimit(file, QByteArray(newSize, 'x'), 3000), 0);
    QCOMPARE(contents(file), old);
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // up.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { "menuItems.plist" });
}

void tst_StoredFiles::failureIsLoggedOnceAndRecoverySaysSo()
{
    // A plain file where the folder should be: no one, root included, can write below it.
    const QString blocker = path("folder");
    put(blocker, "not a folder");
    const QString file = blocker + QStringLiteral("/preferences.plist");
    // The ignored message covers one warning. failOnWarning turns another one into a failure, so
    // the second failed write has to stay silent.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^cannot write preferences .*folder"));
    QTest::failOnWarning(QRegularExpression("cannot write"));
    QString error;
    QVERIFY(!AtomicFileWriter::write(file, "one", QStringLiteral("preferences"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!AtomicFileWriter::write(file, "two", QStringLiteral("preferences")));

    QVERIFY(QFile::remove(blocker));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^preferences .* written again$"));
    // The blocker is gone and no folder has taken its place, so this write must also create the
    // folder. The message shows that the earlier failure is remembered between calls.
    QVERIFY(AtomicFileWriter::write(file, "three", QStringLiteral("preferences")));
    QCOMPARE(contents(file), QByteArray("three"));
    QVERIFY(AtomicFileWriter::write(file, "four", QStringLiteral("preferences")));
}

void tst_StoredFiles::writesThroughLinksAndKeepsTheMode()
{
    const QString target = path("real.plist");
    const QString link = path("link.plist");
    put(target, "old");
    // Narrower than the usual mode of a new file, so a replacement created with default
    // permissions would be noticed.
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0600) == 0);
    QVERIFY(QFile::link(target, link));

    QVERIFY(AtomicFileWriter::write(link, "new", QStringLiteral("the test file")));
    // The link must still be a link to the same place; replacing it with a regular file would
    // leave the target with its old content.
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(contents(target), QByteArray("new"));
    struct stat info = {};
    QVERIFY(::stat(QFile::encodeName(target).constData(), &info) == 0);
    // The mask removes the file type bits and keeps the permission bits, with setuid, setgid and
    // sticky.
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
}

void tst_StoredFiles::danglingLinkIsTreatedAsMissing()
{
    const QString link = path("preferences.plist");
    QVERIFY(QFile::link(path("elsewhere.plist"), link));
    // The link itself exists, but reading goes by its target, which does not.
    QCOMPARE(StoredFileReader::read(link, 1024).state, StoredFileReader::State::Missing);
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("dangling link: creating its target"));
    QVERIFY(AtomicFileWriter::write(link, "written", QStringLiteral("preferences")));
    QCOMPARE(contents(path("elsewhere.plist")), QByteArray("written"));
    QVERIFY(QFileInfo(link).isSymLink());

    // A target whose folder is gone cannot be made: the link gives way to the file.
    const QString lost = path("lost.plist");
    QVERIFY(QFile::link(path("gone/lost.plist"), lost));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("dangling link to .*: replacing the link"));
    QVERIFY(AtomicFileWriter::write(lost, "here", QStringLiteral("preferences")));
    QVERIFY(!QFileInfo(lost).isSymLink());
    QCOMPARE(contents(lost), QByteArray("here"));
}

void tst_StoredFiles::readsOnlyRegularFilesUpToTheCap()
{
    using State = StoredFileReader::State;
    const QString fifo = path("fifo");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString zero = path("zero");
    // /dev/zero never ends and a fifo without a writer can block on opening. Both must be turned
    // down by their type, before any attempt to read them to the end.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString big = path("big");
    put(big, QByteArray(2048, 'b'));
    const QString fits = path("fits");
    put(fits, QByteArray(1024, 'f'));

    QElapsedTimer clock;
    clock.start();
    QCOMPARE(StoredFileReader::read(fifo, 1024).state, State::Refused);
    QCOMPARE(StoredFileReader::read(zero, 1024).state, State::Refused);
    QCOMPARE(StoredFileReader::read(QStringLiteral("/dev/null"), 1024).state, State::Refused);
    // Guards against a refusal that comes only after waiting or reading for a while.
    QVERIFY(clock.elapsed() < 1000);
    // A file over the cap is refused whole, not cut to 1024 bytes. The cap is inclusive: `fits`,
    // with exactly 1024 bytes, is read below.
    QCOMPARE(StoredFileReader::read(big, 1024).state, State::Refused);
    // A folder counts as a failed read, not as a refusal like the devices above.
    QCOMPARE(StoredFileReader::read(m_dir->path(), 1024).state, State::Failed);
    QCOMPARE(StoredFileReader::read(path("none"), 1024).state, State::Missing);
    const StoredFileReader::Result read = StoredFileReader::read(fits, 1024);
    QCOMPARE(read.state, State::Read);
    QCOMPARE(read.bytes, QByteArray(1024, 'f'));

    QString error;
    QVERIFY(!PropertyList::readFile(fifo, &error));
    QCOMPARE(error, QStringLiteral("not a regular file"));
}

void tst_StoredFiles::movingAsideNeverReplacesAnEarlierCopy()
{
    const QString file = path("menuItems.plist");
    QStringList asides;
    // One expected warning for each of the two moves; an expected message that never comes fails
    // the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("moved unreadable"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("moved unreadable"));
    for (const QByteArray bytes : { QByteArray("first"), QByteArray("second") }) {
        // The file has to be written again each time, because the move took it away. Both moves
        // use the same source name, so the second must choose a different destination.
        put(file, bytes);
        asides.append(PropertyList::moveAside(file));
    }
    QCOMPARE(contents(asides.at(0)), QByteArray("first"));
    QCOMPARE(contents(asides.at(1)), QByteArray("second"));

    // A move that fails answers no path and leaves the file where it is.
    const QString fifo = path("fifo");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("moved unreadable"));
    // A fifo can be moved aside even though it is refused for reading. The failing move is the one
    // after it, whose source does not exist.
    QVERIFY(!PropertyList::moveAside(fifo).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not move aside"));
    QVERIFY(PropertyList::moveAside(path("missing")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_StoredFiles)
#include "tst_storedfiles.moc"
