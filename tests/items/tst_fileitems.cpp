#include "ItemTestPlatform.h"
#include "foundation/PropertyList.h"
#include "items/AppMenuItem.h"
#include "items/DroppedItems.h"
#include "items/FileMenuItem.h"
#include "items/ItemArtwork.h"
#include "platform/linux/FileBookmarks.h"

#include <QtTest>

// File and application items over real files and the real bookmark format.
class tst_FileItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_platform = std::make_unique<ItemTestPlatform>();
        Bookmarks::setInstance(&m_bookmarks);
        QVERIFY(m_dir.isValid());
    }
    void cleanup() { m_platform.reset(); }

    void bookmarksFollowTheFile()
    {
        const QString path = write("notes.txt", "one");
        const QByteArray bookmark = m_bookmarks.createBookmark(path);
        QVERIFY(!bookmark.isEmpty());
        bool stale = true;
        QCOMPARE(m_bookmarks.resolveBookmark(bookmark, &stale), path);
        QVERIFY(!stale);

        // Another file at the same path: the path wins, but the bookmark is stale. The old
        // file stays (renamed aside) so the new one cannot be given its inode.
        const QString aside = filePath("notes-old.txt");
        QVERIFY(QFile::rename(path, aside));
        write("notes.txt", "two");
        QCOMPARE(m_bookmarks.resolveBookmark(bookmark, &stale), path);
        QVERIFY(stale);

        // The path gone: the file itself is found where it went.
        QVERIFY(QFile::remove(path));
        stale = false;
        QCOMPARE(m_bookmarks.resolveBookmark(bookmark, &stale), aside);
        QVERIFY(stale);

        QVERIFY(QFile::remove(aside));
        QString error;
        QVERIFY(!m_bookmarks.resolveBookmark(bookmark, &stale, &error));
        QVERIFY(error.contains(path));
        QVERIFY(m_bookmarks.createBookmark(path, &error).isEmpty());
        QVERIFY(!m_bookmarks.resolveBookmark("junk", &stale, &error));
        QVERIFY(!m_bookmarks.resolveBookmark(QByteArray(), &stale, &error));
    }

    void bookmarksFindTheMovedFile_data()
    {
        // The bookmarked path; what is renamed to what (to empty: removed); where it is then.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("foundAt"); // empty: not found
        QTest::newRow("renamed") << "docs/a.pdf"
                                 << "docs/a.pdf"
                                 << "docs/b.pdf"
                                 << "docs/b.pdf";
        QTest::newRow("into a subfolder") << "docs/a.pdf"
                                          << "docs/a.pdf"
                                          << "docs/old/2026/a.pdf"
                                          << "docs/old/2026/a.pdf";
        QTest::newRow("into a sibling folder") << "docs/a.pdf"
                                               << "docs/a.pdf"
                                               << "desk/a.pdf"
                                               << "desk/a.pdf";
        QTest::newRow("its folder renamed") << "docs/sub/a.pdf"
                                            << "docs/sub"
                                            << "docs/sub2"
                                            << "docs/sub2/a.pdf";
        QTest::newRow("a folder item") << "docs/project"
                                       << "docs/project"
                                       << "docs/project-2026"
                                       << "docs/project-2026";
        QTest::newRow("into a hidden folder (a trash)") << "docs/a.pdf"
                                                        << "docs/a.pdf"
                                                        << "docs/.Trash/a.pdf"
                                                        << "";
        QTest::newRow("removed") << "docs/a.pdf"
                                 << "docs/a.pdf"
                                 << ""
                                 << "";
    }

    void bookmarksFindTheMovedFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, foundAt);
        // The search looks up to two folders above the file: a quiet folder of its own, where
        // no other program is given the freed inode.
        const QTemporaryDir outer;
        const QDir root(outer.filePath("root"));
        const QString bookmarked = root.filePath(path);
        QVERIFY(QDir().mkpath(QFileInfo(bookmarked).absolutePath()));
        QVERIFY(QDir().mkpath(root.filePath("desk")));
        if (path.endsWith(".pdf")) {
            QFile file(bookmarked);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(bookmarked));
        }
        const QByteArray bookmark = m_bookmarks.createBookmark(bookmarked);
        QVERIFY(!bookmark.isEmpty());
        if (to.isEmpty()) {
            QVERIFY(QFile::remove(root.filePath(from)));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(root.filePath(to)).absolutePath()));
            QVERIFY(QDir().rename(root.filePath(from), root.filePath(to)));
        }
        bool stale = false;
        QString error;
        const auto resolved = m_bookmarks.resolveBookmark(bookmark, &stale, &error);
        if (foundAt.isEmpty()) {
            QVERIFY2(!resolved, qPrintable("found at " + resolved.value_or(QString())));
            QVERIFY(error.contains(bookmarked));
        } else {
            QCOMPARE(resolved.value_or("(none)"), root.filePath(foundAt));
            QVERIFY(stale);
        }
    }

    void aReusedInodeIsAnotherFile()
    {
        // A bookmark whose inode now belongs to a file born later, as ext4 hands out a freed
        // inode to the next new file.
        const QString other = write("newcomer.txt", "new");
        const QByteArray real = m_bookmarks.createBookmark(other);
        QVariantMap contents = PropertyList::fromData(real)->toMap();
        QVERIFY(contents.contains("birth"));
        contents["birth"] = contents["birth"].toLongLong() - 1000;
        const QByteArray older = PropertyList::toData(contents, PropertyList::Format::Binary);
        bool stale = false;
        QCOMPARE(m_bookmarks.resolveBookmark(older, &stale), other);
        QVERIFY(stale); // at its own path: the path wins, made afresh

        contents["path"] = m_dir.filePath("gone.txt");
        const QByteArray lost = PropertyList::toData(contents, PropertyList::Format::Binary);
        QVERIFY(!m_bookmarks.resolveBookmark(lost, &stale));
        contents["birth"] = PropertyList::fromData(real)->toMap().value("birth");
        QCOMPARE(m_bookmarks.resolveBookmark(
                     PropertyList::toData(contents, PropertyList::Format::Binary), &stale),
            other);
    }

    void fileItemRecordLifecycle()
    {
        const QString path = write("report.pdf", "%PDF");
        FileMenuItem item(path);
        QCOMPARE(item.path(), path);
        QCOMPARE(item.name(), "report"); // the fake's display name
        QCOMPARE(item.identity(), "FileMenuItem" + path);
        QVERIFY(!item.isDirectory());
        const QVariantMap record = item.dictionaryRepresentation().value();
        QCOMPARE(record.value("class"), "FileMenuItem");

        // Read back while the file is there, renewed when it was replaced, dropped when gone.
        QVERIFY(MenuItem::withDictionaryRepresentation(record));
        QVERIFY(QFile::rename(path, filePath("report-old.pdf")));
        write("report.pdf", "%PDF-2");
        const MenuItemPtr renewed = MenuItem::withDictionaryRepresentation(record);
        QVERIFY(renewed);
        const QByteArray newBookmark
            = renewed->dictionaryRepresentation()->value("bookmarkData").toByteArray();
        QVERIFY(newBookmark != record.value("bookmarkData").toByteArray());
        bool stale = true;
        QCOMPARE(m_bookmarks.resolveBookmark(newBookmark, &stale), path);
        QVERIFY(!stale);

        QFile::remove(path);
        QFile::remove(filePath("report-old.pdf"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be found"));
        QVERIFY(!MenuItem::withDictionaryRepresentation(record));
    }

    void withoutThemeIconsFilesAndFoldersShowTheirOwnArtwork()
    {
        // The fake workspace knows no icons, like a desktop without an icon theme.
        const QString file = write("plain.txt", "x");
        const QString folder = filePath("Plain folder");
        QVERIFY(QDir().mkpath(folder));
        const QString entry = write("tool.desktop", "[Desktop Entry]\nType=Application\n");
        QCOMPARE(FileMenuItem(file).image(), ItemArtwork::image("Document"));
        QCOMPARE(FileMenuItem(folder).image(), ItemArtwork::image("Folder"));
        QCOMPARE(AppMenuItem(entry).image(), ItemArtwork::image("Default"));
        QCOMPARE(ItemArtwork::image("Folder").size(), QSize(320, 320));
        QVERIFY(ItemArtwork::image("Document") != ItemArtwork::image("Default"));

        QPixmap red(32, 32);
        red.fill(Qt::red);
        m_platform->workspace.icons.insert(filePath("themed.txt"), QIcon(red));
        const QString themed = write("themed.txt", "x");
        QCOMPARE(FileMenuItem(themed).image().pixelColor(160, 160), QColor(Qt::red));
    }

    void itemForAMissingPathIsStillWritten()
    {
        FileMenuItem item(m_dir.filePath("absent"));
        QVERIFY(item.path().isEmpty());
        const QVariantMap record = item.dictionaryRepresentation().value();
        QVERIFY(record.contains("bookmarkData"));
        QTest::ignoreMessage(QtWarningMsg, "FileMenuItem: No bookmark data available");
        QVERIFY(!MenuItem::withDictionaryRepresentation(record));
    }

    void openingFilesAndFolders()
    {
        const QString file = write("a.txt", "a");
        const QString folder = m_dir.filePath("folder");
        QVERIFY(QDir().mkpath(folder));
        FileMenuItem fileItem(file);
        FileMenuItem folderItem(folder);
        QVERIFY(folderItem.isDirectory());
        fileItem.open();
        folderItem.open();
        QCOMPARE(m_platform->workspace.openedUrls, QList<QUrl> { QUrl::fromLocalFile(file) });
        QCOMPARE(m_platform->workspace.selectedFiles,
            (QList<QPair<QString, QString>> { { QString(), folder } }));
        QVERIFY(m_platform->userNotices.told.isEmpty());
        QFile::remove(file);
        fileItem.open(); // gone: nothing opens, and the user is told why
        QCOMPARE(m_platform->workspace.openedUrls.size(), 1);
        QCOMPARE(m_platform->userNotices.told.size(), 1);
        QCOMPARE(m_platform->userNotices.told.at(0).first,
            QStringLiteral("\u201ca\u201d could not be opened"));
        QVERIFY(!m_platform->userNotices.told.at(0).second.isEmpty());
        fileItem.openWithAppPath("/apps/b.desktop");
        QCOMPARE(m_platform->workspace.openedFiles.value(0),
            qMakePair(file, QString("/apps/b.desktop")));
    }

    void openWithAppPaths_data()
    {
        QTest::addColumn<QString>("defaultApp");
        QTest::addColumn<QStringList>("all");
        QTest::addColumn<QStringList>("expected");
        const QString a = "/apps/a.desktop", b = "/apps/b.desktop", c = "/apps/c.desktop",
                      d = "/apps/d.desktop";
        QTest::newRow("default first, then by name ignoring case")
            << a << QStringList { b, a, c } << QStringList { a, c, b };
        QTest::newRow("default not among all")
            << d << QStringList { b, c } << QStringList { d, c, b };
        QTest::newRow("no default: registry order")
            << "" << QStringList { b, c, a } << QStringList { b, c, a };
        QTest::newRow("nothing") << "" << QStringList {} << QStringList {};
    }

    void openWithAppPaths()
    {
        QFETCH(QString, defaultApp);
        QFETCH(QStringList, all);
        QFETCH(QStringList, expected);
        const QString file = write("doc.odt", "x");
        m_platform->launchServices.defaults.insert(file, defaultApp);
        m_platform->launchServices.applications.insert(file, all);
        m_platform->workspace.displayNames
            = { { "/apps/a.desktop", "Zeta" }, { "/apps/b.desktop", "beta" },
                  { "/apps/c.desktop", "Alpha" }, { "/apps/d.desktop", "Delta" } };
        QCOMPARE(FileMenuItem(file).openWithAppPaths().value(), expected);
    }

    void applicationItemFromADesktopEntry()
    {
        const QString entry = write("tool.desktop", "[Desktop Entry]\nType=Application\n");
        m_platform->workspace.displayNames.insert(entry, "Tool");
        AppMenuItem item(entry);
        QCOMPARE(item.name(), "Tool");
        QCOMPARE(item.identity(), "AppMenuItem" + entry);
        RunningApplication process(77);
        process.setDesktopEntryPath(entry);
        process.setExecutablePath("/usr/bin/tool");
        m_platform->workspace.setRunningApplications({ process });
        QVERIFY(item.isRunning());
        QVERIFY(item.canQuit());

        // A launch that fails is told of, with the reason.
        m_platform->workspace.launchAnswer = false;
        item.open();
        QCOMPARE(m_platform->userNotices.told.value(0),
            qMakePair(QStringLiteral("\u201cTool\u201d could not be opened"),
                QStringLiteral("could not launch %1").arg(entry)));
    }

    void droppedPaths_data()
    {
        // What to make at the path: "file", "executable", "dir", or "dir+AppRun" (a directory
        // holding an executable AppRun), "dir+plainAppRun" (one that is not executable).
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("make");
        QTest::addColumn<bool>("isApplication");
        QTest::newRow("desktop entry") << "tool.desktop"
                                       << "file" << true;
        QTest::newRow("desktop entry name inside") << "x.desktop.txt"
                                                   << "file" << false;
        QTest::newRow("directory ending in .app") << "Foo.app"
                                                  << "dir" << true;
        QTest::newRow("directory ending in .app, slash") << "Foo.app/"
                                                         << "dir" << true;
        QTest::newRow("inside a .app directory") << "Foo.app/Contents"
                                                 << "dir" << false;
        QTest::newRow("file ending in .app") << "notes.app"
                                             << "file" << false;
        QTest::newRow("document with .app in its name") << "my.appointments.pdf"
                                                        << "file" << false;
        QTest::newRow("under a dot-appdata folder") << ".appdata/notes.txt"
                                                    << "file" << false;
        QTest::newRow("dot-appdata folder") << ".appdata"
                                            << "dir" << false;
        QTest::newRow("AppDir") << "Tool.AppDir"
                                << "dir+AppRun" << true;
        QTest::newRow("any directory with AppRun") << "tool-dir"
                                                   << "dir+AppRun" << true;
        QTest::newRow("AppRun not executable") << "Plain.AppDir"
                                               << "dir+plainAppRun" << false;
        QTest::newRow("executable AppImage") << "Tool-x86_64.AppImage"
                                             << "executable" << true;
        QTest::newRow("AppImage, lower case") << "tool.appimage"
                                              << "executable" << true;
        QTest::newRow("AppImage not executable") << "Tool.AppImage"
                                                 << "file" << false;
        QTest::newRow("executable program") << "tool"
                                            << "executable" << false;
        QTest::newRow("document") << "report.pdf"
                                  << "file" << false;
        QTest::newRow("folder") << "folder"
                                << "dir" << false;
    }

    void droppedPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, make);
        QFETCH(bool, isApplication);
        const QString full = m_dir.filePath(path);
        const QString clean = QDir::cleanPath(full);
        if (make.startsWith("dir")) {
            QVERIFY(QDir().mkpath(clean));
            if (make != "dir") {
                QFile appRun(clean + "/AppRun");
                QVERIFY(appRun.open(QIODevice::WriteOnly));
                appRun.write("#!/bin/sh\n");
                if (make == "dir+AppRun")
                    appRun.setPermissions(appRun.permissions() | QFile::ExeOwner);
            }
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(clean).absolutePath()));
            QFile file(clean);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (make == "executable")
                file.setPermissions(file.permissions() | QFile::ExeOwner);
        }
        QCOMPARE(DroppedItems::isApplicationPath(full), isApplication);
        const QString kind = isApplication ? "AppMenuItem" : "FileMenuItem";
        QCOMPARE(DroppedItems::itemForPath(full)->identity(), kind + clean);
    }

    // A launcher the user has not marked as a program is a file on the ring, never something
    // to run.
    void anUntrustedLauncherIsDroppedAsAFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("Invoice.pdf.desktop"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        m_platform->launcherTrust.untrusted.insert(path);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("not marked as a program"));
        QCOMPARE(DroppedItems::itemForPath(path)->identity(), "FileMenuItem" + path);
    }

private:
    QString write(const QString& name, const QByteArray& contents)
    {
        const QString path = filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(contents);
        return path;
    }

    // Two folders down in a private folder: a file that is gone is looked for up to two
    // folders above it, and no other program may be given its inode there.
    QString filePath(const QString& name) const
    {
        QDir().mkpath(m_dir.filePath("quiet/files"));
        return m_dir.filePath("quiet/files/" + name);
    }

    QTemporaryDir m_dir;
    FileBookmarks m_bookmarks;
    std::unique_ptr<ItemTestPlatform> m_platform;
};

QTEST_MAIN(tst_FileItems)
#include "tst_fileitems.moc"
