#include "FakePlatform.h"
#include "browser/DirectoryGridItem.h"
#include "browser/DirectoryListing.h"
#include "browser/DirectoryModel.h"
#include "browser/DirectoryViewController.h"
#include "browser/FolderPopover.h"
#include "browser/LocalDirectorySource.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The default mode has no execute bit, which one of the AppRun cases relies on. Opening truncates,
// so an existing file is replaced. A failed QVERIFY in here leaves this helper but not the test
// that called it.
void touch(
    const QString& path, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    file.setPermissions(permissions);
}

QStringList names(const DirectoryEntries& entries)
{
    QStringList result;
    // Marks the kind in the name, so one string list can check names, kinds and order together.
    // The package mark goes before the slash when an entry has both flags.
    for (const DirectoryEntry& entry : entries)
        result.append(entry.name + (entry.isPackage ? "[package]" : entry.isDirectory ? "/" : ""));
    return result;
}

DirectoryEntries listNow(const QString& folder, QString* error = nullptr)
{
    DirectoryEntries entries;
    // Runs in the calling thread. Returning true asks for the next entry, and the returned text is
    // empty when reading went well.
    const QString failure = LocalDirectorySource().read(folder, [&](const DirectoryEntry& entry) {
        entries.append(entry);
        return true;
    });
    if (error)
        *error = failure;
    // The file system hands entries over in no useful order, so the rules of order come from this
    // step.
    DirectoryListing::sort(entries);
    return entries;
}

// Entries made up on the spot, handed over as slowly as a test wants.
class ScriptedSource : public DirectorySource
{
public:
    QString read(
        const QString&, const std::function<bool(const DirectoryEntry&)>& take) const override
    {
        // Plays a folder that does not answer, for as long as the test holds it.
        while (held.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (const DirectoryEntry& entry : entries) {
            // A false answer means that the receiver wants no more, and the rest is left out.
            if (!take(entry))
                break;
        }
        return error;
    }

    // Read without a lock, so the tests fill it in before they build the browser that starts the
    // read.
    DirectoryEntries entries;
    QString error;
    // Atomic because the test changes it while a read may be polling it in another thread.
    mutable std::atomic<bool> held { false };
};

DirectoryEntries files(int count)
{
    DirectoryEntries entries;
    for (int i = 0; i < count; ++i)
        entries.append(
            { QStringLiteral("/data/file %1.txt").arg(i), QStringLiteral("file %1.txt").arg(i) });
    return entries;
}

struct Owner : DirectoryViewControllerDelegate
{
    void didFinishWithSelection(DirectoryViewController*, bool selection) override
    {
        // Keeps the order of calls, so a test can see both how often the browser finished and with
        // what result.
        finished.append(selection);
    }
    bool wantsResizeToSize(DirectoryViewController*, QSize size) override
    {
        sizes.append(size);
        return true;
    }
    QList<bool> finished;
    QList<QSize> sizes;
};

} // namespace

class tst_FolderBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before each test and each data row, so the recorded calls start out empty.
    // The fake is never passed to the browser's classes, so it has to be in place before they are
    // built.
    void init() { m_platform = std::make_unique<FakePlatform>(); }
    void cleanup() { m_platform.reset(); }

    void listingRules()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        touch(root + "/b.txt");
        touch(root + "/A.txt");
        touch(root + "/file10");
        touch(root + "/file9");
        touch(root + "/.secret");
        touch(root + "/listed-hidden");
        touch(root + "/.hidden");
        QFile hiddenList(root + "/.hidden");
        // Reopening for writing empties the file, so the x from touch() does not become part of
        // the list.
        QVERIFY(hiddenList.open(QIODevice::WriteOnly));
        hiddenList.write("listed-hidden\n");
        hiddenList.close();
        QVERIFY(QDir(root).mkpath("zeta"));
        QVERIFY(QDir(root).mkpath("Alpha"));
        QVERIFY(QDir(root).mkpath("Tool.app/Contents"));
        QVERIFY(QDir(root).mkpath("Viewer.AppDir"));
        touch(
            root + "/Viewer.AppDir/AppRun", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Same suffix as the viewer, but its AppRun is not executable, so it stays a folder.
        QVERIFY(QDir(root).mkpath("NotAnApp.AppDir"));
        touch(root + "/NotAnApp.AppDir/AppRun");
        // A link takes the kind of its target, here a folder. Links that lead nowhere or in a
        // circle are still listed, as files.
        QVERIFY(QFile::link(root + "/Alpha", root + "/link-to-alpha"));
        QVERIFY(QFile::link(root + "/nowhere", root + "/broken-link"));
        QVERIFY(QFile::link(root + "/loop-b", root + "/loop-a"));
        QVERIFY(QFile::link(root + "/loop-a", root + "/loop-b"));
        // The byte 0xff never occurs in valid UTF-8, so the file is made with raw calls and not
        // through a QString. It has to show up with a replacement character instead of being
        // skipped.
        const QByteArray invalid = QFile::encodeName(root) + "/bad-\xff-name";
        ::close(::open(invalid.constData(), O_CREAT | O_WRONLY, 0600));

        QString error;
        const QStringList listed = names(listNow(root, &error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Folders come first, then the rest with packages among the files. Case is ignored and
        // numbers go by value, so file9 stands before file10. The dot files and the name listed in
        // .hidden are missing.
        QCOMPARE(listed,
            QStringList({ "Alpha/", "link-to-alpha/", "NotAnApp.AppDir/", "zeta/", "A.txt", "b.txt",
                "bad-\uFFFD-name", "broken-link", "file9", "file10", "loop-a", "loop-b",
                "Tool.app[package]", "Viewer.AppDir[package]" }));
    }

    void unreadableFolders()
    {
        QString error;
        QVERIFY(listNow("/nonexistent/folder", &error).isEmpty());
        QVERIFY(error.contains("no longer exists"));
        // The permission bits do not stop root, so the rest could not fail as it should.
        if (geteuid() == 0)
            QSKIP("root reads every folder: the permission case needs an unprivileged user");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("closed"));
        // Without the read bit the folder exists but cannot be listed.
        QFile::setPermissions(dir.filePath("closed"), QFile::WriteOwner);
        listNow(dir.filePath("closed"), &error);
        QVERIFY(error.contains("permission"));
        // Gives the rights back so that the temporary directory can be cleaned up.
        QFile::setPermissions(
            dir.filePath("closed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void sizeFollowsTheNumberOfEntries_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QSize>("size");
        QTest::newRow("empty") << 0 << DirectoryViewController::kSmallSize;
        QTest::newRow("nine") << 9 << DirectoryViewController::kSmallSize;
        QTest::newRow("ten") << 10 << DirectoryViewController::kLargeSize;
        // Folders that end exactly where a batch of the listing ends.
        QTest::newRow("one batch")
            << DirectoryListing::kFirstBatch << DirectoryViewController::kLargeSize;
        QTest::newRow("batch multiple")
            << DirectoryListing::kFirstBatch + 2 * DirectoryListing::kBatch
            << DirectoryViewController::kLargeSize;
    }

    void sizeFollowsTheNumberOfEntries()
    {
        QFETCH(int, count);
        QFETCH(QSize, size);
        auto source = std::make_shared<ScriptedSource>();
        source->entries = files(count);
        DirectoryViewController browser(QUrl::fromLocalFile("/data"), source);
        Owner owner;
        browser.setDelegate(&owner);
        // The constructor has already started the read. Attaching the delegate and the spy now is
        // early enough because the result is delivered through the event loop, which has not run
        // since.
        QSignalSpy done(&browser, &DirectoryViewController::listingFinished);
        QVERIFY(done.wait());
        QCOMPARE(browser.size(), size);
        // An empty folder must ask for its size too, as last() needs at least one request.
        QCOMPARE(owner.sizes.last(), size);
        QCOMPARE(browser.model()->rowCount(), count);
        QCOMPARE(browser.message().isEmpty(), count > 0); // "This folder is empty."
    }

    void steppingInAndOut()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("sub/inner"));
        QVERIFY(QDir(dir.path()).mkpath("Tool.app"));
        touch(dir.filePath("sub/readme.txt"));
        // Without a source argument the browser reads the real file system.
        DirectoryViewController browser(QUrl::fromLocalFile(dir.path()));
        Owner owner;
        browser.setDelegate(&owner);
        QTRY_VERIFY(!browser.isBusy());
        QVERIFY(browser.isAtRoot());

        // A copy, because stepping into the folder replaces the model's entries while this one is
        // still in use.
        const DirectoryEntry sub = browser.model()->entries().at(0);
        QCOMPARE(sub.name, "sub");
        browser.collectionViewItemClick(&sub);
        QVERIFY(!browser.isAtRoot());
        QCOMPARE(browser.title(), "sub");
        QTRY_VERIFY(!browser.isBusy());
        QCOMPARE(names(browser.model()->entries()), QStringList({ "inner/", "readme.txt" }));

        const DirectoryEntry readme = browser.model()->entries().at(1);
        browser.collectionViewItemClick(&readme);
        QCOMPARE(
            m_platform->workspace.openedUrls, QList<QUrl>({ QUrl::fromLocalFile(readme.path) }));
        // Opening a file ends the browsing with a selection. The browser itself stays usable, so
        // the test goes on with it.
        QCOMPARE(owner.finished, QList<bool>({ true }));

        browser.backClicked();
        QVERIFY(browser.isAtRoot());
        QTRY_VERIFY(!browser.isBusy());
        // Packages sort among the files, behind the folder sub, so the tool is the last entry.
        const DirectoryEntry tool = browser.model()->entries().last();
        QVERIFY(tool.isPackage);
        browser.collectionViewItemClick(&tool); // opened, not entered
        QVERIFY(browser.isAtRoot());
        QCOMPARE(m_platform->workspace.openedUrls.last(), QUrl::fromLocalFile(tool.path));

        browser.backClicked(); // at the top: closes without a selection
        // One true each for the readme and the tool, then false for closing at the top.
        QCOMPARE(owner.finished, QList<bool>({ true, true, false }));
    }

    void aFolderThatCannotBeReadSaysWhy()
    {
        auto source = std::make_shared<ScriptedSource>();
        source->error = "You do not have permission to see this folder's contents.";
        DirectoryViewController browser(QUrl::fromLocalFile("/data"), source);
        QTRY_VERIFY(!browser.isBusy());
        // The reason given by the source is shown word for word.
        QCOMPARE(browser.message(), source->error);
        QCOMPARE(browser.model()->rowCount(), 0);
    }

    void aHungFolderNeverBlocks()
    {
        auto source = std::make_shared<ScriptedSource>();
        source->entries = files(3);
        // Set before the browser exists, so its read is stuck from the start.
        source->held = true;
        auto browser
            = std::make_unique<DirectoryViewController>(QUrl::fromLocalFile("/data"), source);
        QVERIFY(browser->isBusy());
        bool ran = false;
        // Can run only if control gets back to the event loop while the read is stuck.
        QTimer::singleShot(20, [&] { ran = true; });
        QTRY_VERIFY(ran); // the event loop goes on while the folder is being read
        QVERIFY(browser->isBusy());
        browser.reset(); // closing the browser abandons the read
        // Lets the abandoned read run to its end with the browser already gone. The short wait
        // below gives a late result time to arrive, which must do no harm.
        source->held = false;
        QTest::qWait(20);
    }

    void iconsOnlyForCellsOnScreen()
    {
        auto source = std::make_shared<ScriptedSource>();
        source->entries = files(5000);
        DirectoryViewController browser(QUrl::fromLocalFile("/data"), source);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QTRY_VERIFY(!browser.isBusy());
        QCOMPARE(browser.model()->rowCount(), 5000);
        // Handles pending events and then paints at once, so the cells on screen have asked for
        // their icons before the count is read.
        QTest::qWait(0);
        browser.repaint();
        QVERIFY(browser.model()->iconLookups() > 0);
        // Far fewer than the 5000 entries, yet roomy enough not to depend on the exact number of
        // visible cells.
        QVERIFY2(browser.model()->iconLookups() < 100,
            qPrintable(QString::number(browser.model()->iconLookups())));
    }

    void entryMenu()
    {
        const QString file = "/data/notes.txt";
        m_platform->launchServices.defaults.insert(file, "/apps/editor.desktop");
        m_platform->launchServices.applications.insert(
            file, { "/apps/zed.desktop", "/apps/editor.desktop", "/apps/Atom.desktop" });
        m_platform->workspace.displayNames.insert("/apps/zed.desktop", "Zed");
        m_platform->workspace.displayNames.insert("/apps/editor.desktop", "Text Editor");
        m_platform->workspace.displayNames.insert("/apps/Atom.desktop", "atom");
        DirectoryGridItem item({ file, "notes.txt" });
        // The default application leads and is not repeated; the others follow by display name
        // without regard to case, so atom comes before Zed.
        QCOMPARE(item.openWithAppPaths(),
            QStringList({ "/apps/editor.desktop", "/apps/Atom.desktop", "/apps/zed.desktop" }));
        // Made without a parent, so the test owns the menu and has to delete it.
        std::unique_ptr<QMenu> menu(item.menu(nullptr));
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions[0]->text(), "Open");
        QCOMPARE(actions[2]->text(), "Show in File Manager");
        QVERIFY(actions[1]->isVisible());
        const QList<QAction*> openWith = actions[1]->menu()->actions();
        // The default, a separator and the two other applications.
        QCOMPARE(openWith.size(), 4);
        QCOMPARE(openWith[0]->text(), "Text Editor");
        QVERIFY(openWith[1]->isSeparator());
        QCOMPARE(openWith[2]->text(), "atom");

        QSignalSpy activated(&item, &DirectoryGridItem::activated);
        // Index 3 is Zed, behind the default, the separator and atom.
        openWith[3]->trigger();
        QCOMPARE(m_platform->workspace.openedFiles.size(), 1);
        QCOMPARE(m_platform->workspace.openedFiles[0].second, "/apps/zed.desktop");
        actions[2]->trigger();
        QCOMPARE(m_platform->workspace.selectedFiles.size(), 1);
        // The second value is the folder that holds the file.
        QCOMPARE(m_platform->workspace.selectedFiles[0].second, "/data");
        // Opening with an application and showing in the file manager each report an activation.
        QCOMPARE(activated.size(), 2);

        DirectoryGridItem nothing({ "/data/unknown.bin", "unknown.bin" });
        std::unique_ptr<QMenu> bare(nothing.menu(nullptr));
        // No application is known for this file. The submenu's action is hidden and not left out,
        // so the positions of the other actions stay the same.
        QVERIFY(!bare->actions()[1]->isVisible());
    }

    void popoverPlacement_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QRect>("expected");
        // In the first row x is 100 + 80 + 6 = 186. QRect::center() of rows 300 to 379 is 339 in
        // whole numbers, and half the popover's height off that gives 189, not 190.
        const QSize size(300, 300);
        // Screen 0,0 1000×800; the popover is 300×300, 6 pixels from its cell.
        QTest::newRow("room on the right")
            << QRect(100, 300, 80, 80) << QRect(QPoint(186, 189), size);
        // On the right it would reach 936 + 300 = 1236, past the screen's 1000, so it goes to 850
        // - 6 - 300 = 544.
        QTest::newRow("right edge: goes left")
            << QRect(850, 300, 80, 80) << QRect(QPoint(544, 189), size);
        // Centred on the cell it would start at 49 - 150 = -101, so it is moved to 0.
        QTest::newRow("top edge: kept on screen")
            << QRect(100, 10, 80, 80) << QRect(QPoint(186, 0), size);
        // Centred it would start at 769 - 150 = 619 and end below the screen; 800 - 300 = 500 is
        // the lowest start that fits.
        QTest::newRow("bottom edge: kept on screen")
            << QRect(100, 740, 60, 60) << QRect(QPoint(166, 500), size);
        // The right side would end at 806 + 300 = 1106 and the left would start at 300 - 306 = -6.
        // Neither fits, so x is held at 0 and the popover covers part of the cell.
        QTest::newRow("no room either side")
            << QRect(300, 300, 500, 80) << QRect(QPoint(0, 189), size);
    }

    void popoverPlacement()
    {
        QFETCH(QRect, anchor);
        QFETCH(QRect, expected);
        QCOMPARE(
            FolderPopover::placement(anchor, QSize(300, 300), QRect(0, 0, 1000, 800)), expected);
    }

private:
    std::unique_ptr<FakePlatform> m_platform;
};

// Widgets need a full QApplication, which this main function sets up.
QTEST_MAIN(tst_FolderBrowser)
#include "tst_folderbrowser.moc"
