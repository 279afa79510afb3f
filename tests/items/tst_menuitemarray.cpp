#include "ItemTestPlatform.h"
#include "foundation/NotFound.h"
#include "foundation/PropertyList.h"
#include "items/CoreMenuItem.h"
#include "items/LinkMenuItem.h"
#include "items/MenuItemArray.h"
#include "items/RecordLimits.h"
#include "items/RunningAppMenuItem.h"
#include "settings/AppSettings.h"

#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {
// While set, renames onto a moved-aside name fail as on a file system that refuses them. No
// permission refuses that rename and still lets the list be written, so the test refuses it
// here, for every caller in this program.
std::atomic<bool> g_refuseMovingAside { false };
} // namespace

extern "C" int renameat2(
    int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned flags) noexcept
{
    if (g_refuseMovingAside.load() && std::strstr(newPath, ".broken-")) {
        errno = EPERM;
        return -1;
    }
    using Rename = int (*)(int, const char*, int, const char*, unsigned);
    static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "renameat2"));
    return real(oldDir, oldPath, newDir, newPath, flags);
}

namespace {

QVariantMap core(const QString& name)
{
    return { { "class", "CoreMenuItem" }, { "name", name } };
}

QVariantMap link(const QString& name)
{
    return { { "class", "LinkMenuItem" }, { "name", name }, { "imageKey", "" },
        { "url", "https://" + name } };
}

QStringList names(const MenuItemArray& list)
{
    QStringList result;
    for (const MenuItemPtr& item : list)
        result.append(item->name());
    return result;
}

QStringList namesInFile(const QString& path)
{
    QStringList result;
    const auto contents = PropertyList::readFile(path);
    if (!contents)
        return { QStringLiteral("<unreadable>") };
    for (const QVariant& record : contents->toList())
        result.append(record.toMap().value("name").toString());
    return result;
}

const QStringList kSeed { "Finder", "Launchpad", "App Store", "iTunes", "Safari", "Mail" };
const QStringList kSeedWithoutFinder { "Launchpad", "App Store", "iTunes", "Safari", "Mail" };

} // namespace

// Loading, seeding, cleaning and writing the list of kept items.
class tst_MenuItemArray : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_platform = std::make_unique<ItemTestPlatform>();
        m_path = m_dir.filePath("menuItems.plist");
        QFile::remove(m_path);
        for (const QString& aside : QDir(m_dir.path()).entryList({ "*.broken-*" }))
            QFile::remove(m_dir.filePath(aside));
    }
    void cleanup() { m_platform.reset(); }

    void defaultLocation()
    {
        setShowFileManager(true);
        MenuItemArray list;
        QCOMPARE(list.filePath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/menuItems.plist");
        QVERIFY(QFileInfo::exists(list.filePath()));
    }

    void refresh_data()
    {
        QTest::addColumn<QVariant>("file"); // invalid: no file
        QTest::addColumn<QVariant>("legacy");
        QTest::addColumn<bool>("showFinder");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("answer");
        // What the file holds after refresh, and the persist() its caller makes on NO.
        QTest::addColumn<QStringList>("written");

        QTest::newRow("first start with Finder")
            << QVariant() << QVariant() << true << kSeed << true << kSeed;
        QTest::newRow("first start without Finder")
            << QVariant() << QVariant() << false << kSeedWithoutFinder << true
            << kSeedWithoutFinder;
        QTest::newRow("empty file with Finder")
            << QVariant(QVariantList()) << QVariant() << true << QStringList { "Finder" } << true
            << QStringList();
        QTest::newRow("empty file without Finder")
            << QVariant(QVariantList()) << QVariant() << false << kSeedWithoutFinder << true
            << QStringList();
        const QVariantList finderAt3 { link("a"), link("b"), link("c"), core("Finder"), link("d") };
        QTest::newRow("Finder at position 3 stays")
            << QVariant(finderAt3) << QVariant() << true
            << QStringList { "a", "b", "c", "Finder", "d" } << true
            << QStringList { "a", "b", "c", "Finder", "d" };
        QTest::newRow("Finder at position 3 dropped when off")
            << QVariant(finderAt3) << QVariant() << false << QStringList { "a", "b", "c", "d" }
            << false << QStringList { "a", "b", "c", "d" };
        QTest::newRow("Finder missing is inserted at 0, not written")
            << QVariant(QVariantList { link("a") }) << QVariant() << true
            << QStringList { "Finder", "a" } << true << QStringList { "a" };
        // Records that make no item stay in the file; what is no record at all goes.
        QTest::newRow("records kept, non-records dropped")
            << QVariant(QVariantList { link("a"), QVariantMap { { "class", "Newer" } },
                   QVariant("text"), QVariantMap { { "name", "no class" } }, link("b") })
            << QVariant() << false << QStringList { "a", "b" } << false
            << QStringList { "a", "", "no class", "b" };
        QTest::newRow("only hidden records: no seed")
            << QVariant(QVariantList { QVariantMap { { "class", "Newer" }, { "name", "n" } } })
            << QVariant() << false << QStringList {} << true << QStringList { "n" };
        QTest::newRow("only hidden records, Finder on")
            << QVariant(QVariantList { QVariantMap { { "class", "Newer" }, { "name", "n" } } })
            << QVariant() << true << QStringList { "Finder" } << true << QStringList { "n" };
        QTest::newRow("legacy list is taken over and written")
            << QVariant() << QVariant(QVariantList { link("old"), core("Mail") }) << false
            << QStringList { "old", "Mail" } << true << QStringList { "old", "Mail" };
        QTest::newRow("legacy value that is no list")
            << QVariant() << QVariant("junk") << false << kSeedWithoutFinder << true
            << kSeedWithoutFinder;
        QTest::newRow("file wins over legacy")
            << QVariant(QVariantList { link("new") }) << QVariant(QVariantList { link("old") })
            << false << QStringList { "new" } << true << QStringList { "new" };
    }

    void refresh()
    {
        QFETCH(QVariant, file);
        QFETCH(QVariant, legacy);
        QFETCH(bool, showFinder);
        QFETCH(QStringList, items);
        QFETCH(bool, answer);
        QFETCH(QStringList, written);
        setShowFileManager(showFinder);
        if (file.isValid())
            QVERIFY(PropertyList::writeFile(m_path, file));
        if (legacy.isValid())
            m_platform->preferences.setValue("menuItems", legacy);

        MenuItemArray list(m_path);
        QCOMPARE(names(list), items);
        QCOMPARE(list.refresh(), answer);
        QCOMPARE(names(list), items);
        if (!answer)
            list.persist();
        if (written.isEmpty() && file.isValid())
            QCOMPARE(namesInFile(m_path).size(), file.toList().size());
        else
            QCOMPARE(namesInFile(m_path), written);
        // The legacy value stays where it was.
        QCOMPARE(m_platform->preferences.value("menuItems"), legacy);
    }

    void rolesNothingFillsAreKeptButNotShown()
    {
        setShowFileManager(true);
        m_platform->workspace.missingApplicationNames = { "App Store", "Launchpad" };
        MenuItemArray list(m_path); // the seed, written at once
        QCOMPARE(names(list), (QStringList { "Finder", "iTunes", "Safari", "Mail" }));
        QCOMPARE(namesInFile(m_path), kSeed);
        QVERIFY(list.refresh());
        list.removeObjectAtIndex(1);
        list.persist();
        QCOMPARE(namesInFile(m_path),
            (QStringList { "Finder", "Launchpad", "App Store", "Safari", "Mail" }));
        m_platform->workspace.missingApplicationNames.clear();
        QVERIFY(list.refresh());
        QCOMPARE(
            names(list), (QStringList { "Finder", "Launchpad", "App Store", "Safari", "Mail" }));
    }

    void hiddenRecordsKeepTheirPlaces()
    {
        // A record of a newer kind and a file that is away, among items that are edited.
        setShowFileManager(false);
        const QVariantMap newer { { "class", "Newer" }, { "name", "N" }, { "when", 7 } };
        QVariantMap away { { "class", "FileMenuItem" }, { "name", "F" },
            { "bookmarkData", QByteArray("fake-bookmark:/media/usb/f.pdf") } };
        m_platform->bookmarks.missingPaths.insert("/media/usb/f.pdf");
        QVERIFY(PropertyList::writeFile(
            m_path, QVariantList { newer, link("a"), away, link("b"), link("c"), newer }));
        MenuItemArray list(m_path);
        QCOMPARE(names(list), (QStringList { "a", "b", "c" }));
        QCOMPARE(list.hiddenRecordCount(), 3);

        list.persist();
        QCOMPARE(namesInFile(m_path), (QStringList { "N", "a", "F", "b", "c", "N" }));
        QCOMPARE(PropertyList::readFile(m_path)->toList().value(2).toMap(), away);
        QCOMPARE(PropertyList::readFile(m_path)->toList().value(0).toMap(), newer);

        // Moving c to the front (remove, insert), removing a, adding x after b.
        const MenuItemPtr c = list.objectAtIndex(2);
        list.removeObject(c.get());
        list.insertObject(c, 0);
        list.removeObjectAtIndex(1);
        list.insertObject(std::make_shared<LinkMenuItem>("https://x"), 2);
        list.insertObject(std::make_shared<RunningAppMenuItem>(runningApp(3, "Term")), 3);
        QCOMPARE(names(list), (QStringList { "c", "b", "x", "Term" }));
        list.persist();
        QCOMPARE(namesInFile(m_path), (QStringList { "N", "c", "F", "b", "N", "x" }));

        // Back on the machine: shown again where it stood.
        m_platform->bookmarks.missingPaths.clear();
        QVERIFY(list.refresh());
        QCOMPARE(names(list), (QStringList { "c", "F", "b", "x" }));
        QCOMPARE(list.hiddenRecordCount(), 2);
    }

    // A record holding more than any item does (a million keys froze the first showing) is not
    // read into an item, and goes back to the file as it came.
    void recordsPastTheLimitsStayInTheFileUnread_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QVariantMap wide = link("wide");
        for (qsizetype i = 0; i < RecordLimits::kMaxEntries; ++i)
            wide.insert(QStringLiteral("k%1").arg(i), true);
        QTest::newRow("too many entries") << wide;
        QVariant deep = true;
        for (int i = 0; i < RecordLimits::kMaxDepth; ++i)
            deep = QVariantList { deep };
        QVariantMap nested = link("deep");
        nested.insert(QStringLiteral("extra"), deep);
        QTest::newRow("nested too deep") << nested;
    }
    void recordsPastTheLimitsStayInTheFileUnread()
    {
        QFETCH(QVariantMap, record);
        setShowFileManager(false);
        QVERIFY(PropertyList::writeFile(
            m_path, QVariantList { link("a"), record, link("b") }, PropertyList::Format::Binary));
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression("^1 records of .* hold more than an item may: kept in the file"));
        MenuItemArray list(m_path);
        QCOMPARE(names(list), (QStringList { "a", "b" }));
        QCOMPARE(list.hiddenRecordCount(), 1);
        list.removeObjectAtIndex(0);
        list.persist();
        const QVariantList stored = PropertyList::readFile(m_path)->toList();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.value(0).toMap(), record);
    }

    void movedFileIsRenewedAndWritten()
    {
        setShowFileManager(false);
        const QVariantMap file { { "class", "FileMenuItem" }, { "name", "a" },
            { "bookmarkData", QByteArray("fake-bookmark:/docs/a.pdf") } };
        QVERIFY(PropertyList::writeFile(m_path, QVariantList { file, link("b") }));
        m_platform->bookmarks.movedPaths.insert("/docs/a.pdf", "/docs/renamed.pdf");
        MenuItemArray list(m_path);
        QVERIFY(!list.refresh());
        QCOMPARE(list.objectAtIndex(0)->identity(), "FileMenuItem/docs/renamed.pdf");
        list.persist();
        const QVariantMap written = PropertyList::readFile(m_path)->toList().value(0).toMap();
        QCOMPARE(written.value("bookmarkData").toByteArray(), "fake-bookmark:/docs/renamed.pdf");
        QCOMPARE(written.value("name"), "a");
        QVERIFY(list.refresh());
    }

    void persistSkipsRunningApplications()
    {
        setShowFileManager(false);
        QVERIFY(PropertyList::writeFile(m_path, QVariantList { link("a"), link("b"), link("c") }));
        MenuItemArray list(m_path);
        list.insertObject(std::make_shared<RunningAppMenuItem>(runningApp(3, "Term")), 2);
        QCOMPARE(names(list), (QStringList { "a", "b", "Term", "c" }));
        list.persist();
        QCOMPARE(namesInFile(m_path), (QStringList { "a", "b", "c" }));
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("<?xml"));
    }

    void deletedFileIsWrittenAgainFromMemory()
    {
        setShowFileManager(false);
        QVERIFY(PropertyList::writeFile(m_path, QVariantList { link("a") }));
        MenuItemArray list(m_path);
        list.addObject(std::make_shared<LinkMenuItem>("https://b"));
        QFile::remove(m_path);
        QVERIFY(list.refresh());
        QCOMPARE(namesInFile(m_path), (QStringList { "a", "b" }));
    }

    void listRewrittenInPlaceIsReadAgain()
    {
        // Same size, same file, within one tick of the file clock: still read again.
        setShowFileManager(false);
        const QString other = m_dir.filePath("other.plist");
        QVERIFY(PropertyList::writeFile(other, QVariantList { link("c"), link("d") }));
        QFile written(other);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray replacement = written.readAll();
        QVERIFY(PropertyList::writeFile(m_path, QVariantList { link("a"), link("b") }));
        for (int round = 0; round < 2; ++round) {
            MenuItemArray list(m_path);
            QCOMPARE(names(list), (QStringList { "a", "b" }));
        }
        MenuItemArray list(m_path);
        writeRaw(replacement);
        QVERIFY(list.refresh());
        QCOMPARE(names(list), (QStringList { "c", "d" }));
        QCOMPARE(names(MenuItemArray(m_path)), (QStringList { "c", "d" }));
    }

    void listRewrittenWithinTheSameTickIsReadAgain_data()
    {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<QStringList>("afterRewrite");
        // A file changed just now may change again unseen: never kept.
        QTest::newRow("changed just now") << qint64(1) << QStringList { "c", "d" };
        // A settled file is kept while its stamp holds (the stamp here hides the rewrite).
        QTest::newRow("settled") << qint64(1000) << QStringList { "a", "b" };
    }

    void listRewrittenWithinTheSameTickIsReadAgain()
    {
        QFETCH(qint64, ageMs);
        QFETCH(QStringList, afterRewrite);
        setShowFileManager(false);
        // One stamp for both versions, as when both writes land in one tick.
        static qint64 changedNs = 0;
        changedNs = (QDateTime::currentMSecsSinceEpoch() - ageMs) * 1000000;
        MenuItemArray::setStampSourceForTesting([](const QString&) {
            return MenuItemArray::FileStamp { true, 7, 1234, changedNs };
        });
        const auto restore = qScopeGuard([] { MenuItemArray::setStampSourceForTesting(nullptr); });
        writeRaw(PropertyList::toData(QVariantList { link("a"), link("b") }));
        MenuItemArray list(m_path);
        QCOMPARE(names(list), (QStringList { "a", "b" }));
        writeRaw(PropertyList::toData(QVariantList { link("c"), link("d") }));
        list.refresh();
        QCOMPARE(names(list), afterRewrite);
    }

    void containerOperations()
    {
        setShowFileManager(false);
        QVERIFY(PropertyList::writeFile(
            m_path, QVariantList { link("a"), link("b"), link("c"), link("d"), link("e") }));
        MenuItemArray list(m_path);
        const MenuItemPtr c = list.objectAtIndex(2);
        QCOMPARE(list.indexOfObject(c.get()), 2u);
        // Objects, not identities: an equal item made afresh is not in the list.
        const MenuItemPtr twin = MenuItem::withDictionaryRepresentation(link("c"));
        QCOMPARE(twin->identity(), c->identity());
        QCOMPARE(list.indexOfObject(twin.get()), quint64(kNotFound));
        list.removeObject(twin.get());
        QCOMPARE(list.count(), 5u);
        list.removeObject(c.get());
        QCOMPARE(names(list), (QStringList { "a", "b", "d", "e" }));
        list.removeObjectsAtIndexes({ 0, 2 });
        QCOMPARE(names(list), (QStringList { "b", "e" }));
        list.insertObject(std::make_shared<LinkMenuItem>("https://z"), list.count());
        list.insertObject(std::make_shared<LinkMenuItem>("https://y"), 0);
        QCOMPARE(names(list), (QStringList { "y", "b", "e", "z" }));
        list.removeObjectAtIndex(1);
        QCOMPARE(names(list), (QStringList { "y", "e", "z" }));
        QVERIFY(!list.objectAtIndex(3));
        QVERIFY(!list.objectAtIndex(-1));
        // None of this saved.
        QCOMPARE(namesInFile(m_path).size(), 5);
    }

    void unreadableFileIsMovedAside_data()
    {
        QTest::addColumn<QByteArray>("contents");
        const QByteArray xml = PropertyList::toData(QVariantList { link("a"), link("b") });
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("truncated XML") << xml.left(xml.size() / 2);
        QTest::newRow("truncated binary")
            << PropertyList::toData(QVariantList { link("a") }, PropertyList::Format::Binary)
                   .left(40);
        QTest::newRow("dictionary root") << PropertyList::toData(QVariantMap { { "a", 1 } });
        QTest::newRow("string root") << PropertyList::toData(QVariant("hello"));
        QTest::newRow("garbage") << QByteArray("\x00\x01\x02garbage\xff", 11);
    }

    void unreadableFileIsMovedAside()
    {
        QFETCH(QByteArray, contents);
        setShowFileManager(true);
        writeRaw(contents);
        m_platform->preferences.setValue("menuItems", QVariantList { link("legacy") });
        MenuItemArray list(m_path);
        QCOMPARE(names(list), (QStringList { "Finder", "legacy" }));
        const QStringList aside = QDir(m_dir.path()).entryList({ "menuItems.plist.broken-*" });
        QCOMPARE(aside.size(), 1);
        QFile kept(m_dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), contents);
        QCOMPARE(namesInFile(m_path), (QStringList { "Finder", "legacy" }));
    }

    void aListThatCanNeitherBeReadNorMovedAsideIsNeverWrittenOver()
    {
        setShowFileManager(true);
        const QByteArray contents("<?xml version=\"1.0\"?><plist><array><dict>");
        writeRaw(contents);
        g_refuseMovingAside = true;
        const auto allowAgain = qScopeGuard([] { g_refuseMovingAside = false; });
        MenuItemArray list(m_path);
        QVERIFY(list.count() > 0); // the ring still shows something
        list.addObject(std::make_shared<LinkMenuItem>("https://new"));
        list.persist();
        list.refresh();
        list.persist();
        QFile kept(m_path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), contents);
        QVERIFY(QDir(m_dir.path()).entryList({ "menuItems.plist.*" }).isEmpty());
    }

    void notRegularFileIsMovedAsideAtOnce_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFO") << true;
        QTest::newRow("link to /dev/zero") << false;
    }

    void notRegularFileIsMovedAsideAtOnce()
    {
        QFETCH(bool, fifo);
        setShowFileManager(true);
        if (fifo)
            QVERIFY(::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0);
        else
            QVERIFY(QFile::link("/dev/zero", m_path));
        const auto asideCount = [this] {
            return QDir(m_dir.path())
                .entryList({ "menuItems.plist.broken-*" }, QDir::Files | QDir::System)
                .size();
        };
        const qsizetype asideBefore = asideCount();
        QElapsedTimer clock;
        clock.start();
        MenuItemArray list(m_path);
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(list.count() > 0);
        QCOMPARE(asideCount(), asideBefore + 1);
        QVERIFY(QFileInfo(m_path).isFile() && !QFileInfo(m_path).isSymLink());
    }

    void hugeList()
    {
        setShowFileManager(false);
        QVariantList records;
        for (int i = 0; i < 20000; ++i)
            records.append(link(QString::number(i)));
        QVERIFY(PropertyList::writeFile(m_path, records, PropertyList::Format::Binary));
        MenuItemArray list(m_path);
        QCOMPARE(list.count(), 20000u);
        QCOMPARE(list.objectAtIndex(19999)->name(), "19999");
    }

    void pythonReadsWhatWeWrite()
    {
        const QString python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        setShowFileManager(true);
        MenuItemArray list(m_path); // the seed, written at once
        auto appleScript
            = MenuItem::withDictionaryRepresentation({ { "class", "AppleScriptMenuItem" },
                { "name", "Ünï" }, { "script", "say \"hi\"\n" } });
        list.addObject(appleScript);
        list.persist();
        QProcess process;
        process.start(python,
            { "-c",
                "import plistlib,sys,json\n"
                "items=plistlib.load(open(sys.argv[1],'rb'))\n"
                "print(json.dumps([[i['class'],i['name'],i.get('script')] "
                "for i in items]))",
                m_path });
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 0);
        const QJsonArray read = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
        QCOMPARE(read.size(), 7);
        QCOMPARE(read[0].toArray()[0].toString(), "CoreMenuItem");
        QCOMPARE(read[0].toArray()[1].toString(), "Finder");
        QCOMPARE(read[6].toArray()[1].toString(), QString("Ünï"));
        QCOMPARE(read[6].toArray()[2].toString(), QString("say \"hi\"\n"));
    }

    void awkwardTextRoundTripsThroughPython_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("xml"); // else written as a binary list
        QTest::newRow("carriage return") << "a\rb" << true;
        QTest::newRow("CR LF") << "a\r\nb\r" << true;
        QTest::newRow("tab and line feed") << "a\tb\nc" << true;
        QTest::newRow("markup") << "<key>&amp; ]]> \"'" << true;
        QTest::newRow("U+0001") << QString("x") + QChar(0x01) + "y" << false;
        QTest::newRow("bell") << "ring\a" << false;
        QTest::newRow("U+FFFF") << QString("z") + QChar(0xFFFF) << false;
    }

    void awkwardTextRoundTripsThroughPython()
    {
        QFETCH(QString, text);
        QFETCH(bool, xml);
        const QString python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        setShowFileManager(false);
        QVERIFY(PropertyList::writeFile(m_path, QVariantList { link("a") }));
        MenuItemArray list(m_path);
        list.objectAtIndex(0)->rename(text);
        list.addObject(MenuItem::withDictionaryRepresentation(
            { { "class", "AppleScriptMenuItem" }, { "name", "s" }, { "script", text } }));
        list.persist();
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().startsWith("<?xml"), xml);

        QProcess process;
        process.start(python,
            { "-c",
                "import plistlib,sys,json\n"
                "items=plistlib.load(open(sys.argv[1],'rb'))\n"
                "sys.stdout.write(json.dumps([items[0]['name'],items[1]['script']]))",
                m_path });
        QVERIFY(process.waitForFinished(20000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        const QJsonArray read = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
        QCOMPARE(read.at(0).toString(), text);
        QCOMPARE(read.at(1).toString(), text);
        MenuItemArray again(m_path);
        QCOMPARE(again.objectAtIndex(0)->name(), text);
        QCOMPARE(again.objectAtIndex(1)->identity(), "AppleScriptMenuItems" + text);
    }

    void weReadWhatPythonWrites_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("xml") << "FMT_XML";
        QTest::newRow("binary") << "FMT_BINARY";
    }

    void weReadWhatPythonWrites()
    {
        QFETCH(QString, format);
        const QString python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        setShowFileManager(false);
        QProcess process;
        process.start(python,
            { "-c",
                "import plistlib,sys\n"
                "items=[{'class':'LinkMenuItem','name':'Qt','imageKey':'','url':'https://qt.io'},"
                "{'class':'CollectionMenuItem','name':'C','subitems':["
                "{'class':'CoreMenuItem','name':'Mail'},"
                "{'class':'AppleScriptMenuItem','name':'S','imageKey':'1','script':'beep'}]}]\n"
                "plistlib.dump(items,open(sys.argv[1],'wb'),fmt=plistlib."
                    + format + ")",
                m_path });
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 0);
        MenuItemArray list(m_path);
        QVERIFY(list.refresh());
        QCOMPARE(names(list), (QStringList { "Qt", "C" }));
        QCOMPARE(list.objectAtIndex(1)->identity(),
            "CollectionMenuItemCoreMenuItemMail-AppleScriptMenuItemSbeep");
    }

private:
    void setShowFileManager(bool on) { AppSettings::sharedInstance().setShowFileManager(on); }
    void writeRaw(const QByteArray& contents)
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<ItemTestPlatform> m_platform;
};

QTEST_MAIN(tst_MenuItemArray)
#include "tst_menuitemarray.moc"
