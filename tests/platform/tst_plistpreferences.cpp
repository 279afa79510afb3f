/*
 * Exercises preferences kept in a property-list file that other programs may write too. Each test
 * gets an empty temporary folder and works on one path below it, through a PlistPreferences object
 * and by changing the file behind its back. Together the tests pin down when values reach the
 * disk, which changes are announced, and what happens to a file that is corrupt, half written,
 * unreadable or no regular file. Tests that wait use the QTRY macros, because outside changes are
 * noticed only while the event loop runs.
 */
#include "foundation/PlistUid.h"
#include "foundation/PropertyList.h"
#include "platform/linux/PlistPreferences.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class tst_PlistPreferences : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void writesThroughAsXml();
    void announcesOwnChanges();
    void observesOtherWriters();
    void ownUnsavedChangeSurvivesExternalRewrite();
    void corruptFileIsMovedAside_data();
    void corruptFileIsMovedAside();
    void waitsForSlowWriter();
    void unwritableDirectoryKeepsValuesInMemory();
    void unreadableFileIsLeftAlone();
    void ignoresNonPropertyListValues();
    void notReadableFileIsMovedAsideAtOnce_data();
    void notReadableFileIsMovedAsideAtOnce();
    void danglingLinkIsWrittenLikeAMissingFile();

private:
    // The orvex folder does not exist after init. Either the preferences object creates it on the
    // first write, or the test does.
    QString path() const { return m_dir->filePath(QStringLiteral("orvex/preferences.plist")); }
    // Goes past any PlistPreferences object, so to one that is alive this looks like another
    // program's write.
    void writeExternally(const QVariantMap& values)
    {
        QVERIFY(PropertyList::writeFile(path(), values));
    }
    // QDir::Files lists regular files only. A FIFO or a link to a device that was moved aside does
    // not show up here.
    QStringList brokenCopies() const
    {
        return QDir(QFileInfo(path()).absolutePath())
            .entryList({ QStringLiteral("preferences.plist.broken-*") }, QDir::Files);
    }
    static void put(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Sets the modification time back a minute, so the file looks settled and not like one still
    // being written. ReadWrite keeps the contents, where WriteOnly would truncate them.
    void makeOld(const QString& file)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(
            QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// Replacing the pointer also deletes the previous test's folder.
void tst_PlistPreferences::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void tst_PlistPreferences::writesThroughAsXml()
{
    // The byte array gets its length explicitly, since it starts with a zero byte that would
    // otherwise end it. The non-ASCII string and the negative number cover encodings that are
    // easily lost in a round trip.
    const QVariantMap values {
        { QStringLiteral("int"), 7 },
        { QStringLiteral("bool"), true },
        { QStringLiteral("string"), QStringLiteral("grün") },
        { QStringLiteral("data"), QByteArray("\x00\x01\xff", 3) },
        { QStringLiteral("list"), QStringList { QStringLiteral("/a"), QStringLiteral("/b") } },
        { QStringLiteral("negative"), -1 },
    };
    {
        PlistPreferences prefs(path());
        QVERIFY(!QFile::exists(path())); // nothing written before the first change
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            prefs.setValue(it.key(), it.value());
            // Written at once, not on some later flush.
            const auto onDisk = PropertyList::readFile(path());
            QVERIFY(onDisk);
            QVERIFY(onDisk->toMap().contains(it.key()));
        }
        // Values read back in the form the file gives them.
        QCOMPARE(prefs.value(QStringLiteral("int")).typeId(), QMetaType::LongLong);
        QCOMPARE(prefs.value(QStringLiteral("list")).typeId(), QMetaType::QVariantList);
        QVERIFY(!prefs.value(QStringLiteral("absent")).isValid());
        QVERIFY(prefs.synchronize());
    }
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("<?xml"));

    // A second object has nothing but the file to read from, so these values prove what was saved
    // and not what the first one held in memory.
    PlistPreferences again(path());
    QCOMPARE(again.value(QStringLiteral("int")).toLongLong(), 7);
    QCOMPARE(again.value(QStringLiteral("negative")).toLongLong(), -1);
    QCOMPARE(again.value(QStringLiteral("bool")).toBool(), true);
    QCOMPARE(again.value(QStringLiteral("string")).toString(), QStringLiteral("grün"));
    QCOMPARE(again.value(QStringLiteral("data")).toByteArray(), QByteArray("\x00\x01\xff", 3));
    QCOMPARE(again.value(QStringLiteral("list")).toStringList(),
        QStringList({ QStringLiteral("/a"), QStringLiteral("/b") }));
    again.removeValue(QStringLiteral("int"));
    QVERIFY(!PropertyList::readFile(path())->toMap().contains(QStringLiteral("int")));
}

void tst_PlistPreferences::announcesOwnChanges()
{
    PlistPreferences prefs(path());
    QSignalSpy spy(&prefs, &Preferences::valueChanged);
    prefs.setValue(QStringLiteral("a"), 1);
    prefs.setValue(QStringLiteral("a"), 1); // unchanged still counts as a set
    prefs.removeValue(QStringLiteral("a"));
    prefs.removeValue(QStringLiteral("a")); // nothing there: nothing to say
    // Two sets and one effective removal make three signals.
    QCOMPARE(spy.count(), 3);
    for (const auto& args : spy)
        QCOMPARE(args.at(0).toString(), QStringLiteral("a"));
    // Our own writes do not come back as outside changes: an outside write made after them is
    // the next change reported.
    writeExternally({ { QStringLiteral("outside"), 1 } });
    // The file no longer held "a", so the outside write changes just one key and adds one signal
    // to the three.
    QTRY_COMPARE(spy.count(), 4);
    QCOMPARE(spy.last().at(0).toString(), QStringLiteral("outside"));
}

void tst_PlistPreferences::observesOtherWriters()
{
    PlistPreferences prefs(path());
    // Both values are set before the spy exists, so it records only what the outside writes cause.
    prefs.setValue(QStringLiteral("launchedBefore"), true);
    prefs.setValue(QStringLiteral("menuSizeSettings"), 2);
    QSignalSpy spy(&prefs, &Preferences::valueChanged);

    // Atomic replace (new inode), twice, so the watch must survive the first rename.
    for (qint64 size : { 3, 4 }) {
        spy.clear();
        // launchedBefore keeps its value and must not be announced. The other two change in both
        // passes: the size from 2 to 3 and then to 4, the shortcut from absent to "3" and then to
        // "4".
        writeExternally({ { QStringLiteral("launchedBefore"), true },
            { QStringLiteral("menuSizeSettings"), size },
            { QStringLiteral("GlobalShortcut"), QByteArray::number(size) } });
        QTRY_COMPARE(prefs.value(QStringLiteral("menuSizeSettings")).toLongLong(), size);
        // Gives a surplus or repeated signal time to arrive, so that the exact comparison below
        // would catch it.
        QTest::qWait(100);
        QStringList keys;
        for (const auto& args : spy)
            keys << args.at(0).toString();
        keys.sort();
        QCOMPARE(keys,
            QStringList({ QStringLiteral("GlobalShortcut"), QStringLiteral("menuSizeSettings") }));
    }

    // A writer that truncates and rewrites in place, and one that removes a key.
    spy.clear();
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The size is still 4, so only the two keys missing from the new contents are announced, which
    // makes two signals.
    file.write(PropertyList::toData(QVariantMap { { QStringLiteral("menuSizeSettings"), 4 } }));
    file.close();
    QTRY_VERIFY(!prefs.value(QStringLiteral("launchedBefore")).isValid());
    QVERIFY(!prefs.value(QStringLiteral("GlobalShortcut")).isValid());
    QTRY_COMPARE(spy.count(), 2);
    // The file was empty for a moment after the truncation, and that must not have counted as
    // corruption.
    QVERIFY(brokenCopies().isEmpty());
}

void tst_PlistPreferences::ownUnsavedChangeSurvivesExternalRewrite()
{
    PlistPreferences prefs(path());
    prefs.setValue(QStringLiteral("mine"), 1);
    // No event loop runs between this write and the next setValue, so the object can learn of it
    // only by looking at the file again while it saves.
    writeExternally({ { QStringLiteral("theirs"), 2 } });
    // Set before the watcher had a chance to read theirs: both survive on disk.
    prefs.setValue(QStringLiteral("mine2"), 3);
    const QVariantMap onDisk = PropertyList::readFile(path())->toMap();
    QCOMPARE(onDisk.value(QStringLiteral("theirs")).toLongLong(), 2);
    QCOMPARE(onDisk.value(QStringLiteral("mine2")).toLongLong(), 3);
    // The rewrite dropped "mine"; the other writer's view of the domain wins for it.
    QVERIFY(!onDisk.contains(QStringLiteral("mine")));
}

void tst_PlistPreferences::corruptFileIsMovedAside_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("text") << QByteArray("launchedBefore = YES\n");
    // Only the first 60 bytes are kept, so the document is never closed.
    QTest::newRow("truncated xml")
        << PropertyList::toData(QVariantMap { { QStringLiteral("a"), 1 } }).left(60);
    // A valid property list, but preferences need a dictionary at the root.
    QTest::newRow("array root") << PropertyList::toData(QVariantList { 1, 2 });
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("binary garbage") << QByteArray("bplist00\xff\xff\xff\xff", 12);
}

void tst_PlistPreferences::corruptFileIsMovedAside()
{
    QFETCH(QByteArray, contents);
    QDir().mkpath(QFileInfo(path()).absolutePath());
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    // Without this the file would be new enough to pass for an unfinished write, and the
    // constructor would not move it aside yet.
    makeOld(path());
    // Besides silencing the warning, ignoreMessage makes the test fail if it never comes. It has
    // to be called before the constructor that logs it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not a property-list dictionary"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("moved unreadable"));
    PlistPreferences prefs(path());
    // No event loop has run, so the move must have happened inside the constructor.
    const QStringList broken = brokenCopies();
    QCOMPARE(broken.size(), 1);
    QFile copy(QFileInfo(path()).absolutePath() + QLatin1Char('/') + broken.first());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The copy holds the original bytes, so a user can still recover something from it.
    QCOMPARE(copy.readAll(), contents);
    QVERIFY(!prefs.value(QStringLiteral("a")).isValid());

    prefs.setValue(QStringLiteral("launchedBefore"), true);
    QCOMPARE(PropertyList::readFile(path())->toMap().value(QStringLiteral("launchedBefore")),
        QVariant(true));
    // The new file is written where the broken one was and must not cause a second copy.
    QCOMPARE(brokenCopies().size(), 1);
}

void tst_PlistPreferences::waitsForSlowWriter()
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    const QByteArray full = PropertyList::toData(QVariantMap { { QStringLiteral("k"), 5 } });
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(full.left(20)); // caught half-way through a plain write
    }
    // The file is broken but was written just now, so it has to stay in place for its writer to
    // finish.
    PlistPreferences prefs(path());
    QSignalSpy spy(&prefs, &Preferences::valueChanged);
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(full);
    }
    QTRY_COMPARE(prefs.value(QStringLiteral("k")).toLongLong(), 5);
    // The half-written state announced nothing; only k going from absent to 5 did.
    QCOMPARE(spy.count(), 1);
    QVERIFY(brokenCopies().isEmpty());

    // Garbage that stays is moved aside once it has settled.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not a property-list dictionary"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("moved unreadable"));
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("garbage");
    }
    // The garbage is new as well, so it is moved only after a delay, hence the explicit limit of
    // five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(brokenCopies().size(), 1, 5000);
    // What we held is not lost: it is written out again on the next change.
    prefs.setValue(QStringLiteral("other"), 1);
    const QVariantMap onDisk = PropertyList::readFile(path())->toMap();
    QCOMPARE(onDisk.value(QStringLiteral("k")).toLongLong(), 5);
    QCOMPARE(onDisk.value(QStringLiteral("other")).toLongLong(), 1);
}

void tst_PlistPreferences::unwritableDirectoryKeepsValuesInMemory()
{
    // A plain file where the folder should be: no one, root included, can write below it.
    const QString blocker = m_dir->filePath(QStringLiteral("orvex"));
    {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // This warning comes from the constructor, the next one from the first setValue. Each
    // expectation is set up just before the call that meets it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot create the preferences folder"));
    PlistPreferences prefs(path());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write preferences"));
    prefs.setValue(QStringLiteral("launchedBefore"), true);
    prefs.setValue(QStringLiteral("swiftMode"), 1); // logged once, not on every set
    QCOMPARE(prefs.value(QStringLiteral("launchedBefore")), QVariant(true));
    QCOMPARE(prefs.value(QStringLiteral("swiftMode")).toLongLong(), 1);
    // False as long as the values held in memory have not reached the disk.
    QVERIFY(!prefs.synchronize());

    // Once the folder can be made, the next write saves everything held.
    QVERIFY(QFile::remove(blocker));
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    // Saves both values without another setValue, so the object must have remembered that they
    // were still unsaved.
    QVERIFY(prefs.synchronize());
    const QVariantMap onDisk = PropertyList::readFile(path())->toMap();
    QCOMPARE(onDisk.value(QStringLiteral("launchedBefore")), QVariant(true));
    QCOMPARE(onDisk.value(QStringLiteral("swiftMode")).toLongLong(), 1);
}

void tst_PlistPreferences::unreadableFileIsLeftAlone()
{
    // Something that exists but cannot be read as a file: a folder in its place, or (when not
    // running as root) a file without read permission.
    QVERIFY(QDir().mkpath(path()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot read preferences"));
    {
        PlistPreferences prefs(path());
        prefs.setValue(QStringLiteral("a"), 1);
        QCOMPARE(prefs.value(QStringLiteral("a")).toLongLong(), 1);
        QVERIFY(!prefs.synchronize());
        // The folder must be neither replaced nor moved aside, although a value was set.
        QVERIFY(QFileInfo(path()).isDir());
    }
    // The skip comes this late so that the folder case above still runs for root.
    if (::geteuid() == 0)
        QSKIP("root reads every file: the unreadable file needs an unprivileged user");
    QVERIFY(QDir().rmdir(path()));
    writeExternally({ { QStringLiteral("kept"), 1 } });
    // Write permission without read permission is the dangerous case: saving would work and would
    // wipe out contents the object never saw.
    QVERIFY(QFile::setPermissions(path(), QFileDevice::WriteOwner));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot read preferences"));
    PlistPreferences prefs(path());
    prefs.setValue(QStringLiteral("a"), 2);
    // Read permission is restored only so that the test can look inside. The value 1 for "kept"
    // shows that setValue left the file alone.
    QVERIFY(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(PropertyList::readFile(path())->toMap().value(QStringLiteral("kept")).toLongLong(), 1);
}

void tst_PlistPreferences::ignoresNonPropertyListValues()
{
    PlistPreferences prefs(path());
    prefs.setValue(QStringLiteral("good"), 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a property-list value"));
    // A QPoint has no form in a property list, so the value is refused and not even kept in
    // memory.
    prefs.setValue(QStringLiteral("bad"), QVariant::fromValue(QPoint(1, 2)));
    QVERIFY(!prefs.value(QStringLiteral("bad")).isValid());
    prefs.setValue(QStringLiteral("good2"), 2);
    // The two good keys are there, so the refused value neither reached the file nor blocked the
    // later save.
    QCOMPARE(PropertyList::readFile(path())->toMap().size(), 2);
}

void tst_PlistPreferences::notReadableFileIsMovedAsideAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("past 16 MB") << "huge";
}

void tst_PlistPreferences::notReadableFileIsMovedAsideAtOnce()
{
    QFETCH(QString, kind);
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    const QByteArray name = QFile::encodeName(path());
    // Each kind would hurt a plain read: opening a FIFO blocks until a writer comes, /dev/zero
    // never ends, and the last is too large. For that one, put creates a one-byte file in the
    // condition's initializer, the condition is simply true, and truncate extends the file to 17
    // << 20 bytes, which is 17 MB and past the limit of 16.
    if (kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(name.constData(), 0600) == 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path()));
    else if (put(path(), "x"); true)
        QVERIFY(::truncate(name.constData(), 17 << 20) == 0);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not readable"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("moved unreadable"));
    QElapsedTimer clock;
    clock.start();
    PlistPreferences prefs(path());
    // A blocked open or an endless read would show up here. The files are also brand new, so
    // unlike corrupt contents they are moved without waiting for them to settle.
    QVERIFY(clock.elapsed() < 1000);
    prefs.setValue(QStringLiteral("launchedBefore"), true);
    // isFile follows links, so the link has to be ruled out separately.
    QVERIFY(QFileInfo(path()).isFile() && !QFileInfo(path()).isSymLink());
    QCOMPARE(PropertyList::readFile(path())->toMap().value(QStringLiteral("launchedBefore")),
        QVariant(true));
    // QDir::System is needed because the FIFO and the link to a device are not listed as plain
    // files.
    const QStringList aside = QDir(QFileInfo(path()).absolutePath())
                                  .entryList({ QStringLiteral("preferences.plist.broken-*") },
                                      QDir::Files | QDir::System);
    QCOMPARE(aside.size(), 1);
}

void tst_PlistPreferences::danglingLinkIsWrittenLikeAMissingFile()
{
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    // The target's folder is missing too, so writing through the link could not work.
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("gone/preferences.plist")), path()));
    // The expected message is registered only after this, because the link is dealt with on the
    // first write, not on construction.
    PlistPreferences prefs(path());
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("dangling link .*replacing the link"));
    prefs.setValue(QStringLiteral("launchedBefore"), true);
    QVERIFY(prefs.synchronize());
    // An ordinary file now stands where the link was.
    QVERIFY(!QFileInfo(path()).isSymLink());
    QCOMPARE(PropertyList::readFile(path())->toMap().value(QStringLiteral("launchedBefore")),
        QVariant(true));
}

QTEST_GUILESS_MAIN(tst_PlistPreferences)
#include "tst_plistpreferences.moc"
