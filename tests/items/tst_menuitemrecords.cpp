#include "ItemTestPlatform.h"
#include "items/AppMenuItem.h"
#include "items/CollectionMenuItem.h"
#include "items/CoreMenuItem.h"
#include "items/FileMenuItem.h"
#include "items/ItemEditors.h"
#include "items/LinkMenuItem.h"
#include "items/RunningAppMenuItem.h"
#include "items/ShellScriptMenuItem.h"

#include <QtTest>

namespace {

QVariantMap linkRecord(const QString& name)
{
    return { { "class", "LinkMenuItem" }, { "name", name }, { "imageKey", "" }, { "url", "" } };
}

QVariantMap bookmarkRecord(const QString& className, const QString& path, const QString& name)
{
    return { { QStringLiteral("class"), className },
        { QStringLiteral("bookmarkData"), QByteArray("fake-bookmark:") + path.toUtf8() },
        { QStringLiteral("name"), name } };
}

} // namespace

// Item records in and out, the factory, identities and the kinds' answers.
class tst_MenuItemRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_platform = std::make_unique<ItemTestPlatform>(); }
    void cleanup()
    {
        m_platform.reset();
        ItemEditors::setLinkEditorRunner({});
        ItemEditors::setScriptEditorRunner({});
    }

    void factory_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("identity"); // empty: no item

        QTest::newRow("no class") << QVariantMap { { "name", "Safari" } } << QString();
        QTest::newRow("class not a string")
            << QVariantMap { { "class", 42 }, { "name", "Safari" } } << QString();
        QTest::newRow("running app class")
            << QVariantMap { { "class", "RunningAppMenuItem" } } << QString();
        QTest::newRow("root class") << QVariantMap { { "class", "MenuItem" } } << QString();
        QTest::newRow("case differs") << QVariantMap { { "class", "coremenuitem" } } << QString();
        QTest::newRow("core") << QVariantMap { { "class", "CoreMenuItem" }, { "name", "Safari" } }
                              << "CoreMenuItemSafari";
        QTest::newRow("core, unknown keys ignored")
            << QVariantMap { { "class", "CoreMenuItem" }, { "name", "Mail" }, { "colour", "red" } }
            << "CoreMenuItemMail";
        QTest::newRow("core, name of wrong type")
            << QVariantMap { { "class", "CoreMenuItem" }, { "name", 7 } } << "CoreMenuItem(null)";
        QTest::newRow("link") << QVariantMap { { "class", "LinkMenuItem" }, { "name", "Docs" },
            { "url", "https://qt.io" } }
                              << "LinkMenuItemDocshttps://qt.io";
        QTest::newRow("link, only class")
            << QVariantMap { { "class", "LinkMenuItem" } } << "LinkMenuItem(null)(null)";
        QTest::newRow("script") << QVariantMap { { "class", "AppleScriptMenuItem" },
            { "name", "Hi" }, { "script", "beep" } }
                                << "AppleScriptMenuItemHibeep";
        QTest::newRow("app") << bookmarkRecord("AppMenuItem", "/usr/share/applications/x.desktop",
            "X") << "AppMenuItem/usr/share/applications/x.desktop";
        QTest::newRow("app without bookmark")
            << QVariantMap { { "class", "AppMenuItem" }, { "name", "X" } } << QString();
        QTest::newRow("app, bookmark of wrong type")
            << QVariantMap { { "class", "AppMenuItem" }, { "bookmarkData", "text" } } << QString();
        QTest::newRow("app, unresolvable bookmark")
            << bookmarkRecord("AppMenuItem", "/gone", "Gone") << QString();
        QTest::newRow("file") << bookmarkRecord("FileMenuItem", "/tmp/a.txt", "a.txt")
                              << "FileMenuItem/tmp/a.txt";
        QTest::newRow("file without bookmark")
            << QVariantMap { { "class", "FileMenuItem" } } << QString();
        QTest::newRow("empty collection") << QVariantMap { { "class", "CollectionMenuItem" },
            { "name", "C" } } << "CollectionMenuItem";
        QTest::newRow("collection, members in order, bad ones skipped") << QVariantMap {
            { "class", "CollectionMenuItem" }, { "name", "C" },
            { "subitems",
                QVariantList { QVariantMap { { "class", "CoreMenuItem" }, { "name", "Mail" } },
                    QVariantMap { { "class", "Nope" } }, QString("not a record"),
                    bookmarkRecord("FileMenuItem", "/gone", "g"),
                    QVariantMap { { "class", "CoreMenuItem" }, { "name", "Safari" } } } }
        } << "CollectionMenuItemCoreMenuItemMail-CoreMenuItemSafari";
        QTest::newRow("collection, subitems of wrong type")
            << QVariantMap { { "class", "CollectionMenuItem" }, { "subitems", "x" } }
            << "CollectionMenuItem";
    }

    void factory()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QString, identity);
        m_platform->bookmarks.missingPaths.insert("/gone");
        const MenuItemPtr item = MenuItem::withDictionaryRepresentation(record);
        QCOMPARE(item ? item->identity() : QString(), identity);
    }

    void missingBookmarkIsLogged()
    {
        QTest::ignoreMessage(QtWarningMsg, "FileMenuItem: No bookmark data available");
        QVERIFY(!MenuItem::withDictionaryRepresentation({ { "class", "FileMenuItem" } }));
        QTest::ignoreMessage(QtWarningMsg, "AppMenuItem: No bookmark data available");
        QVERIFY(!MenuItem::withDictionaryRepresentation({ { "class", "AppMenuItem" } }));
    }

    void recordsOut_data()
    {
        QTest::addColumn<QVariantMap>("in");
        QTest::addColumn<QVariantMap>("out");

        QTest::newRow("link with only class")
            << QVariantMap { { "class", "LinkMenuItem" } }
            << QVariantMap { { "class", "LinkMenuItem" }, { "name", "" }, { "imageKey", "" },
                   { "url", "" } };
        QTest::newRow("script, unknown key dropped")
            << QVariantMap { { "class", "AppleScriptMenuItem" }, { "name", "S" }, { "extra", 1 } }
            << QVariantMap { { "class", "AppleScriptMenuItem" }, { "name", "S" },
                   { "imageKey", "" }, { "script", "" } };
        QTest::newRow("core") << QVariantMap { { "class", "CoreMenuItem" }, { "name", "Finder" } }
                              << QVariantMap { { "class", "CoreMenuItem" }, { "name", "Finder" } };
        QTest::newRow("app") << bookmarkRecord("AppMenuItem", "/opt/x.desktop", "X")
                             << bookmarkRecord("AppMenuItem", "/opt/x.desktop", "X");
        QTest::newRow("file") << bookmarkRecord("FileMenuItem", "/tmp/f", "f")
                              << bookmarkRecord("FileMenuItem", "/tmp/f", "f");
        const QVariantMap link { { "class", "LinkMenuItem" }, { "name", "L" }, { "imageKey", "12" },
            { "url", "https://a.b" } };
        QTest::newRow("nested collection keeps a member it cannot show")
            << QVariantMap { { "class", "CollectionMenuItem" }, { "name", "C" },
                   { "subitems", QVariantList { link, QVariantMap { { "class", "Bad" } } } } }
            << QVariantMap { { "class", "CollectionMenuItem" }, { "name", "C" },
                   { "subitems", QVariantList { link, QVariantMap { { "class", "Bad" } } } } };
    }

    void recordsOut()
    {
        QFETCH(QVariantMap, in);
        QFETCH(QVariantMap, out);
        const MenuItemPtr item = MenuItem::withDictionaryRepresentation(in);
        QVERIFY(item);
        QCOMPARE(item->dictionaryRepresentation().value_or(QVariantMap()), out);
    }

    void collectionKeepsMembersItCannotShowInPlace()
    {
        const QVariantMap newer { { "class", "Newer" }, { "x", 1 } };
        const MenuItemPtr collection = MenuItem::withDictionaryRepresentation(
            { { "class", "CollectionMenuItem" }, { "name", "C" },
                { "subitems", QVariantList { newer, linkRecord("a"), newer, linkRecord("b") } } });
        QCOMPARE(collection->subitems().size(), 2);
        const MenuItemPtr a = collection->subitems().first();
        collection->removeSubitem(a.get());
        collection->insertSubitem(MenuItem::withDictionaryRepresentation(linkRecord("c")), 1);
        QCOMPARE(collection->dictionaryRepresentation()->value("subitems").toList(),
            (QVariantList { newer, newer, linkRecord("b"), linkRecord("c") }));
        const auto hidden = static_cast<CollectionMenuItem&>(*collection).hiddenMembers();
        QCOMPARE(hidden.size(), 2);
        for (const auto& [after, record] : hidden) {
            QCOMPARE(after, nullptr); // both now stand first
            QCOMPARE(record, newer);
        }
    }

    void staleBookmarkIsRenewed()
    {
        m_platform->bookmarks.stalePaths.insert("/opt/x.desktop");
        QVariantMap record = bookmarkRecord("AppMenuItem", "/opt/x.desktop", "X");
        record["bookmarkData"] = QByteArray("fake-bookmark:/opt/x.desktop");
        const MenuItemPtr item = MenuItem::withDictionaryRepresentation(record);
        QVERIFY(item);
        QCOMPARE(static_cast<AppMenuItem*>(item.get())->path(), "/opt/x.desktop");
    }

    void runningAppItemHasNoRecord()
    {
        RunningAppMenuItem item(runningApp(10, "Term", "/usr/share/applications/term.desktop"));
        QVERIFY(!item.dictionaryRepresentation());
        QCOMPARE(item.identity(), "RunningAppMenuItem/usr/share/applications/term.desktop");
        QCOMPARE(item.name(), "Term");
    }

    void identities()
    {
        QCOMPARE(CoreMenuItem("Finder").identity(), CoreMenuItem("Finder").identity());
        RunningAppMenuItem safari(runningApp(5, "Safari", "/a/safari.desktop"));
        QVERIFY(CoreMenuItem("Safari").identity() != safari.identity());

        auto a = std::make_shared<CoreMenuItem>("Mail");
        auto b = std::make_shared<LinkMenuItem>("https://qt.io/x");
        CollectionMenuItem collection("C");
        QCOMPARE(collection.identity(), "CollectionMenuItem");
        collection.addSubitem(a);
        collection.addSubitem(b);
        QCOMPARE(collection.identity(), "CollectionMenuItem" + a->identity() + "-" + b->identity());
        collection.setSubitems({ b, a });
        QCOMPARE(collection.identity(), "CollectionMenuItem" + b->identity() + "-" + a->identity());

        LinkMenuItem link("https://qt.io");
        const QString before = link.identity();
        link.rename("Qt");
        QVERIFY(link.identity() != before);

        // The root's identity is per object.
        MenuItem first, second;
        QVERIFY(first.identity() != second.identity());
    }

    void linkNaming_data()
    {
        QTest::addColumn<QString>("urlString");
        QTest::addColumn<QString>("name");
        QTest::newRow("host") << "https://www.qt.io/download?x=1"
                              << "www.qt.io";
        QTest::newRow("no host, 14 chars") << "mailto:someone"
                                           << "mailto:som...";
        QTest::newRow("no host, 10 chars") << "abcdefghij"
                                           << "abcdefghij";
        QTest::newRow("no host, 11 chars") << "example.com"
                                           << "example.co...";
        QTest::newRow("empty") << ""
                               << "";
    }

    void linkNaming()
    {
        QFETCH(QString, urlString);
        QFETCH(QString, name);
        LinkMenuItem item(urlString);
        QCOMPARE(item.name(), name);
        QCOMPARE(item.imageKey(), "");
        QCOMPARE(item.urlString(), urlString);
    }

    void linkOpensOnlyParsableUrls()
    {
        LinkMenuItem("https://qt.io/a b").open();
        LinkMenuItem("https://qt.io/").open();
        LinkMenuItem::withDictionaryRepresentation({ { "class", "LinkMenuItem" } })->open();
        QCOMPARE(m_platform->workspace.openedUrls, QList<QUrl> { QUrl("https://qt.io/") });
    }

    void defaultScript()
    {
        const QString expected = QStringLiteral(
            "#!/bin/sh\n"
            "# This script runs when you click its item in the ring.\n"
            "# Right click the item and choose Edit to put your own commands here;\n"
            "# a first line such as #!/usr/bin/env python3 picks another interpreter.\n"
            "#\n"
            "# Shows a desktop notification:\n"
            "notify-send \"Orvex\" \"Right click a script item and choose Edit to add your own "
            "script.\"");
        ShellScriptMenuItem item("New");
        QCOMPARE(item.script(), expected);
        QCOMPARE(item.imageKey(), "");
        QCOMPARE(item.name(), "New");
    }

    void capabilities()
    {
        // The role's application decides what it opens; two roles never open files.
        m_platform->workspace.namedApplications.insert("Safari", "/apps/web.desktop");
        m_platform->workspace.namedApplications.insert("Launchpad", "/apps/web.desktop");
        m_platform->launchServices.opens.insert("/apps/web.desktop", { "/tmp/x" });
        QVERIFY(!CoreMenuItem("Launchpad").canOpenPath("/tmp/x"));
        QVERIFY(!CoreMenuItem("App Store").canOpenPath("/tmp/x"));
        QVERIFY(CoreMenuItem("Safari").canOpenPath("/tmp/x"));
        QVERIFY(!CoreMenuItem("Safari").canOpenPath("/tmp/y"));
        QVERIFY(!CoreMenuItem("Mail").canOpenPath("/tmp/x"));
        QVERIFY(!CoreMenuItem("Safari").canEdit());
        QVERIFY(LinkMenuItem("x").canRename() && LinkMenuItem("x").canEdit());
        QVERIFY(ShellScriptMenuItem("x").canRename() && ShellScriptMenuItem("x").canEdit());
        QVERIFY(!ShellScriptMenuItem("x").offersRepresentsRunningApplication());
        QVERIFY(CollectionMenuItem("c").canHoldSubitems() && !CollectionMenuItem("c").canQuit());
        QVERIFY(!CoreMenuItem("Mail").canQuit()); // nothing runs
    }

    void representsRunningApplication_data()
    {
        QTest::addColumn<QString>("itemPath");
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<bool>("represents");
        const QString foo = "/Applications/Foo.app";
        QTest::newRow("executable inside") << foo << ""
                                           << "/Applications/Foo.app/Contents/MacOS/Foo" << true;
        QTest::newRow("nested application")
            << foo << ""
            << "/Applications/Foo.app/Contents/Library/Bar.app/Contents/MacOS/Bar" << false;
        QTest::newRow("elsewhere") << foo << ""
                                   << "/usr/bin/foo" << false;
        QTest::newRow("no executable") << foo << ""
                                       << "" << false;
        QTest::newRow("matched desktop entry is the item's")
            << foo << foo << "/usr/bin/foo" << true;
        QTest::newRow("directory name continues") << "/opt/Foo"
                                                  << ""
                                                  << "/opt/FooBar/bin/foobar" << false;
        QTest::newRow("directory") << "/opt/Foo"
                                   << ""
                                   << "/opt/Foo/bin/foo" << true;
        QTest::newRow("file name continues") << "/usr/bin/python3"
                                             << ""
                                             << "/usr/bin/python3.11" << false;
        QTest::newRow("the executable itself") << "/usr/bin/python3"
                                               << ""
                                               << "/usr/bin/python3" << true;
        QTest::newRow(".app inside a name is no nested application")
            << "/opt/Foo"
            << ""
            << "/opt/Foo/lib/my.appdata/run" << true;
    }

    void representsRunningApplication()
    {
        QFETCH(QString, itemPath);
        QFETCH(QString, bundle);
        QFETCH(QString, executable);
        QFETCH(bool, represents);
        const MenuItemPtr item = MenuItem::withDictionaryRepresentation(
            bookmarkRecord("AppMenuItem", itemPath, "Foo"));
        QCOMPARE(item->representsRunningApplication(runningApp(1, "Foo", bundle, executable)),
            represents);
    }

    void coreItemShowsTheApplicationOfItsRole()
    {
        CoreMenuItem safari("Safari");
        QCOMPARE(safari.name(), "Safari"); // nothing resolves the role: its own name
        const QImage artwork = safari.image();
        QVERIFY(!artwork.isNull());

        const QString browser = "/usr/share/applications/org.example.Browser.desktop";
        m_platform->workspace.namedApplications.insert("Safari", browser);
        m_platform->workspace.displayNames.insert(browser, "Example Browser");
        QPixmap blue(64, 64);
        blue.fill(Qt::blue);
        m_platform->workspace.icons.insert(browser, QIcon(blue));
        QCOMPARE(safari.name(), "Example Browser");
        QCOMPARE(safari.image().pixelColor(160, 160), QColor(Qt::blue));
        QCOMPARE(safari.identity(), "CoreMenuItemSafari");
        QCOMPARE(safari.dictionaryRepresentation()->value("name"), "Safari");
        QVERIFY(safari.isAvailable());
        m_platform->workspace.missingApplicationNames.insert("Safari");
        QVERIFY(!safari.isAvailable());
    }

    void coreItemMatchesNameOrRole()
    {
        CoreMenuItem mail("Mail");
        QVERIFY(mail.representsRunningApplication(runningApp(1, "Mail")));
        QVERIFY(!mail.representsRunningApplication(runningApp(1, "mail")));
        m_platform->workspace.namedApplications.insert(
            "Mail", "/usr/share/applications/tb.desktop");
        QVERIFY(mail.representsRunningApplication(
            runningApp(2, "Thunderbird", "/usr/share/applications/tb.desktop")));
        QVERIFY(!mail.representsRunningApplication(
            runningApp(3, "Other", "/usr/share/applications/other.desktop")));
    }

    void quitSendsOneTerminateForTheFirstProcess()
    {
        const QString bundle = "/usr/share/applications/foo.desktop";
        const MenuItemPtr item
            = MenuItem::withDictionaryRepresentation(bookmarkRecord("AppMenuItem", bundle, "Foo"));
        m_platform->workspace.setRunningApplications({ runningApp(7, "Other", "/x.desktop"),
            runningApp(41, "Foo", bundle), runningApp(42, "Foo", bundle) });
        QVERIFY(item->canQuit());
        item->quit();
        const QList<KTRemoteAction> sent = m_platform->companionActions();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].name(), "terminate");
        QCOMPARE(sent[0].valueForParameter("processId").toString(), "41");
    }

    // Without the companion nothing is sent, and the user is told the quit did not happen.
    void quitAndScriptNeedTheCompanion()
    {
        m_platform->urlSchemes.m_handlers.clear();
        m_platform->workspace.setRunningApplications({ runningApp(41, "Mail") });
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("not quitting Mail: .*cannot be reached"));
        CoreMenuItem("Mail").quit();
        ShellScriptMenuItem("S").open();
        QVERIFY(m_platform->companionActions().isEmpty());
        QCOMPARE(m_platform->userNotices.told.size(), 1);
        QCOMPARE(m_platform->userNotices.told[0].first, "\u201cMail\u201d was not quit");
    }

    void aQuitForAnApplicationThatIsGoneIsTold()
    {
        m_platform->workspace.setRunningApplications({});
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression("not quitting Mail: .*no longer running"));
        CoreMenuItem("Mail").quit();
        QVERIFY(m_platform->companionActions().isEmpty());
        QCOMPARE(m_platform->userNotices.told.size(), 1);
    }

    void scriptRunsThroughTheCompanion()
    {
        ShellScriptMenuItem item("S");
        item.open();
        const QList<KTRemoteAction> sent = m_platform->companionActions();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].name(), "executeApplescript");
        QCOMPARE(
            sent[0].valueForParameter("script").toString(), ShellScriptMenuItem::defaultScript());
        // A record without a script has nothing to send.
        ShellScriptMenuItem::withDictionaryRepresentation({ { "class", "AppleScriptMenuItem" } })
            ->open();
        QCOMPARE(m_platform->companionActions().size(), 1);
    }

    void openingApplicationsAndCoreItems()
    {
        const MenuItemPtr app = MenuItem::withDictionaryRepresentation(
            bookmarkRecord("AppMenuItem", "/opt/foo.desktop", "Foo"));
        app->open();
        app->openPath("/tmp/doc.txt");
        CoreMenuItem("Safari").open();
        CoreMenuItem("Safari").openPath("/tmp/page.html");
        QCOMPARE(m_platform->workspace.launched, QStringList { "/opt/foo.desktop" });
        QCOMPARE(m_platform->workspace.openedFiles.value(0),
            qMakePair(QString("/tmp/doc.txt"), QString("/opt/foo.desktop")));
        QCOMPARE(m_platform->workspace.launchedNames, QStringList { "Safari" });
        QCOMPARE(m_platform->workspace.openedFilesWithNames.value(0),
            qMakePair(QString("/tmp/page.html"), QString("Safari")));
        QCOMPARE(m_platform->bookmarks.accessCount.value("/opt/foo.desktop"), 0);
    }

    void runningAppItemActivatesItsProcess()
    {
        const RunningApplication term = runningApp(9, "Term", "/a/term.desktop", "/usr/bin/term");
        RunningAppMenuItem item(term);
        item.open();
        QCOMPARE(m_platform->workspace.activated.size(), 1);
        QVERIFY(m_platform->workspace.launched.isEmpty());
        m_platform->workspace.activateAnswer = false; // gone meanwhile
        item.open();
        QCOMPARE(m_platform->workspace.launched, QStringList { "/usr/bin/term" });
        item.openPath("/tmp/x");
        QCOMPARE(m_platform->workspace.openedFiles.value(0),
            qMakePair(QString("/tmp/x"), QString("/a/term.desktop")));
    }

    void editingTakesOverTheResult_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << true;
        QTest::newRow("discarded") << false;
    }

    void editingTakesOverTheResult()
    {
        QFETCH(bool, saved);
        ItemEditors::setScriptEditorRunner(
            [saved](QWidget*, const QString& script, const QString& title, const QImage&,
                const ItemEditors::Finish& finish) {
                QCOMPARE(title, "Script - Greeting");
                finish(saved ? QString("say hi") : script, QImage());
            });
        ShellScriptMenuItem item("Greeting");
        int completions = 0;
        item.startEditing(nullptr, [&] { ++completions; });
        QCOMPARE(completions, 1);
        QCOMPARE(item.script(), saved ? QString("say hi") : ShellScriptMenuItem::defaultScript());

        ItemEditors::setLinkEditorRunner(
            [](QWidget*, const QString&, const QImage& image, const ItemEditors::Finish& finish) {
                QVERIFY(!image.isNull()); // the "Bookmark" artwork
                finish("https://example.org", QImage());
            });
        LinkMenuItem link("https://qt.io");
        link.startEditing(nullptr, [&] { ++completions; });
        QCOMPARE(completions, 2);
        QCOMPARE(link.urlString(), "https://example.org");
    }

private:
    std::unique_ptr<ItemTestPlatform> m_platform;
};

QTEST_MAIN(tst_MenuItemRecords)
#include "tst_menuitemrecords.moc"
