#include "FakePlatform.h"
#include "ItemRecords.h"
#include "RunningApps.h"
#include "chrome/Alert.h"
#include "controllers/ContextMenuEntries.h"
#include "controllers/RingContextMenus.h"
#include "controllers/RingWindowController.h"
#include "controllers/RingWindowPool.h"
#include "foundation/PropertyList.h"
#include "items/AppMenuItem.h"
#include "items/CollectionMenuItem.h"
#include "items/CoreMenuItem.h"
#include "items/FileMenuItem.h"
#include "items/ItemEditors.h"
#include "items/LinkMenuItem.h"
#include "items/MenuItemArray.h"
#include "items/RunningAppMenuItem.h"
#include "items/ShellScriptMenuItem.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "ring/RingItem.h"
#include "ring/RingView.h"
#include "settings/AppSettings.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ItemRecords;

namespace {

// Gives the text as a user reads it. Doubled ampersands are parked as \x01 first, since removing
// the mnemonic markers would take them too: "AbiWord && Co" comes back as "AbiWord & Co".
QString plain(QString title)
{
    title.replace("&&", "\x01");
    title.remove('&');
    return title.replace("\x01", "&");
}

// Reads the actions rather than the screen, so it also works on a menu that is not open.
// Separators become "-", which lets a test check where the groups divide.
QStringList visibleTitles(const QMenu* menu)
{
    QStringList titles;
    for (const QAction* action : menu->actions()) {
        if (action->isVisible())
            titles << (action->isSeparator() ? QStringLiteral("-") : plain(action->text()));
    }
    return titles;
}

// Returns the first match, hidden actions included, so callers must check visibility themselves.
// Null when no title matches.
QAction* entry(const QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        if (plain(action->text()) == title)
            return action;
    }
    return nullptr;
}

// Flattens the entry flags into one string that a data row can state. No value at all gives "no
// menu", which differs from the empty string that a value with no flag set would give.
QString describe(const std::optional<ContextMenuEntries>& e)
{
    if (!e)
        return QStringLiteral("no menu");
    QStringList on;
    // The order here is the order of the words in the result, so the expected strings in
    // entriesPerKind_data have to follow it.
    const std::pair<bool, const char*> parts[] = { { e->openWith, "openWith" }, { e->edit, "edit" },
        { e->rename, "rename" }, { e->ungroup, "ungroup" }, { e->quit, "quit" },
        { e->remove, "remove" }, { e->keep, "keep" } };
    for (const auto& [shown, name] : parts) {
        if (shown)
            on << QString::fromLatin1(name);
    }
    return on.join(' ');
}

} // namespace

// The main ring's context menus and their actions, on the offscreen platform with a fake
// desktop, real item records on disk and the real alerts.
class tst_ContextMenus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void entriesPerKind_data();
    void entriesPerKind();
    void finderHasNoMenuAndOthersShowTheirEntries();
    void openWithListsTheDefaultApartAndOpensTheChoice();
    void ungroupPutsTheMembersWhereTheCollectionStood_data();
    void ungroupPutsTheMembersWhereTheCollectionStood();
    void newCollectionGoesWhereTheSpotIs();
    void newScriptOnlyWithTheCompanion();
    void rename_data();
    void rename();
    void removeOfARunningKeptAppBringsItBackAsRunning();
    void keepTurnsARunningAppIntoAKeptOne();
    void editHoldsTheRingUntilTheEditorFinishes();
    void rightClickSoonAfterTheMenuClosedOnlyCloses();
    void listChangedOnDiskWhileTheMenuIsOpenIsKept();
    void targetGoneMeanwhileChangesNothing();
    void menuHoldsTheRingAgainstHideRequests();

private:
    QStringList storedNames() const;
    QStringList ringNames() const;
    void makeController();
    void showRing();
    void rightClick(qint64 position);
    void rightClickOutside(qint64 position);
    void choose(QMenu* menu, const QString& title);
    // Answers the next alert: types text (when not null) and presses Return, or Escape.
    void answerAlert(const QString& text, bool accept, bool* canCloseDuring = nullptr,
        QString* message = nullptr, std::function<void()> during = {});
    void waitPastMenuWindow();

    // Members are destroyed in reverse order, so the controller goes before the pool it was built
    // on, and the platform goes last. cleanup resets them in that same order.
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<RingWindowPool> m_windows;
    std::unique_ptr<RingWindowController> m_controller;
};

void tst_ContextMenus::init()
{
    m_platform = std::make_unique<FakePlatform>();
    m_windows = std::make_unique<RingWindowPool>();
    KTSchemeCommunicationCenter::defaultCenter().setUrlSchemeOfRecipient("orvex-toolkit-com");
    AppSettings& settings = AppSettings::sharedInstance();
    settings.setShowFileManager(false);
    settings.setRunningAppsStyle(RunningAppsStyle::Grey);
    m_platform->screens.m_frames = { QRect(0, 0, 1920, 1080) };
    QFile::remove(MenuItemArray().filePath());
    QCursor::setPos(600, 500);
}

void tst_ContextMenus::cleanup()
{
    // A runner may capture locals of the test that set it, as the edit test does by reference, so
    // none may survive that test.
    ItemEditors::setLinkEditorRunner({});
    ItemEditors::setScriptEditorRunner({});
    m_controller.reset();
    m_windows.reset();
    m_platform.reset();
}

// Reads the records from disk, not the controller's items. Only the top level is listed: the
// members of a collection do not appear, and a record without a name gives an empty string.
QStringList tst_ContextMenus::storedNames() const
{
    QStringList names;
    for (const QVariant& record : storedList())
        names << record.toMap().value("name").toString();
    return names;
}

// Asks the view for its cells, so it shows what the ring displays, running applications included,
// even where these are not stored. Needs a controller.
QStringList tst_ContextMenus::ringNames() const
{
    QStringList names;
    RingView* view = m_controller->ringView();
    for (qint64 i = 0; i < view->numberOfItemsInSection(0); ++i)
        names << view->itemForSection(0, i)->title();
    return names;
}

// Kept apart from showRing so that a test can replace the controller after changing what the
// platform answers.
void tst_ContextMenus::makeController()
{
    m_controller = std::make_unique<RingWindowController>(*m_windows);
}

void tst_ContextMenus::showRing()
{
    if (!m_controller)
        makeController();
    m_controller->showWindowAtScreenPosition(QPointF(600, 500));
    QTRY_VERIFY_WITH_TIMEOUT(m_controller->windowVisible(), 10000); // faded in
}

void tst_ContextMenus::rightClick(qint64 position)
{
    m_controller->core().didRightClickItemForSection(m_controller->ringView(), 0, position);
}

void tst_ContextMenus::rightClickOutside(qint64 position)
{
    m_controller->core().didRightClickOutsideOfItemInSection(m_controller->ringView(), 0, position);
}

// Picks the entry by keyboard on an open menu. A failed check leaves only this function, not the
// calling test, which is marked as failed but runs on into its own comparisons.
void tst_ContextMenus::choose(QMenu* menu, const QString& title)
{
    QVERIFY2(menu->isVisible(), qPrintable(menu->objectName()));
    QAction* action = entry(menu, title);
    QVERIFY2(action && action->isVisible(), qPrintable(title));
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
}

void tst_ContextMenus::answerAlert(const QString& text, bool accept, bool* canCloseDuring,
    QString* message, std::function<void()> during)
{
    auto* timer = new QTimer(this);
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [=, this] {
        auto* alert = qobject_cast<Alert*>(QApplication::activeModalWidget());
        if (!alert || !alert->isVisible())
            return;
        timer->deleteLater();
        timer->stop();
        if (canCloseDuring)
            *canCloseDuring = m_controller->core().canClose();
        if (message)
            *message = alert->messageText() + '|' + alert->textField()->placeholderText();
        // A hide request while the alert is open is refused.
        m_controller->hideWindow(true);
        if (during)
            during();
        if (!text.isNull())
            QTest::keyClicks(alert->textField(), text);
        QTest::keyClick(alert->textField(), accept ? Qt::Key_Return : Qt::Key_Escape);
    });
    timer->start();
}

void tst_ContextMenus::waitPastMenuWindow()
{
    // Until the half second after a menu closed is over.
    const RingContextMenus* menus = m_controller->core().contextMenus();
    QTRY_VERIFY_WITH_TIMEOUT(!menus->itemMenuVisible() && !menus->holdsRing(), 10000);
}

// The kind selects the item that entriesPerKind builds, and toolkit says whether the companion is
// there. Pairs of rows differ only in that flag: a running application offers "quit" with it and
// loses it without, while a script stays editable either way.
void tst_ContextMenus::entriesPerKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("toolkit");
    QTest::addColumn<QString>("entries");
    QTest::newRow("app") << "app" << true << "remove";
    QTest::newRow("app running") << "app running" << true << "quit remove";
    QTest::newRow("app running, no companion") << "app running" << false << "remove";
    QTest::newRow("running app") << "running app" << true << "quit keep";
    QTest::newRow("running app, no companion") << "running app" << false << "keep";
    QTest::newRow("core Safari running") << "core Safari" << true << "quit remove";
    QTest::newRow("core Finder") << "core Finder" << true << "no menu";
    QTest::newRow("file with applications") << "file" << true << "openWith remove";
    QTest::newRow("file nobody opens") << "file unclaimed" << true << "remove";
    QTest::newRow("link, no editor") << "link" << true << "rename remove";
    QTest::newRow("link with editor") << "link editor" << true << "edit rename remove";
    QTest::newRow("script with editor") << "script editor" << false << "edit rename remove";
    QTest::newRow("empty collection") << "collection" << true << "rename remove";
    QTest::newRow("collection") << "collection full" << true << "rename ungroup remove";
}

void tst_ContextMenus::entriesPerKind()
{
    QFETCH(QString, kind);
    QFETCH(bool, toolkit);
    QFETCH(QString, entries);
    FakeWorkspace& workspace = m_platform->workspace;
    workspace.namedApplications = { { "Safari", "/apps/web.desktop" } };
    workspace.setRunningApplications({ runningApp(7, "Mail", "/apps/mail.desktop", "/usr/bin/mail"),
        runningApp(8, "Web", "/apps/web.desktop", "/usr/bin/web") });
    m_platform->launchServices.defaults = { { "/docs/a.txt", "/apps/edit.desktop" } };
    m_platform->launchServices.applications = { { "/docs/a.txt", { "/apps/edit.desktop" } } };
    ItemEditors::setLinkEditorRunner([](auto&&...) {});
    ItemEditors::setScriptEditorRunner([](auto&&...) {});

    MenuItemPtr item;
    if (kind == "app")
        item = std::make_shared<AppMenuItem>("/apps/other.desktop");
    else if (kind == "app running")
        item = std::make_shared<AppMenuItem>("/apps/mail.desktop");
    else if (kind == "running app")
        item = std::make_shared<RunningAppMenuItem>(workspace.runningApplications().first());
    else if (kind.startsWith("core "))
        item = std::make_shared<CoreMenuItem>(kind.mid(5));
    else if (kind == "file")
        item = std::make_shared<FileMenuItem>("/docs/a.txt");
    else if (kind == "file unclaimed")
        item = std::make_shared<FileMenuItem>("/docs/b.bin");
    else if (kind.startsWith("link"))
        item = std::make_shared<LinkMenuItem>("https://qt.io/");
    else if (kind.startsWith("script"))
        item = std::make_shared<ShellScriptMenuItem>("Hello");
    else if (kind.startsWith("collection"))
        item = std::make_shared<CollectionMenuItem>("Group");
    if (kind == "collection full")
        item->addSubitem(std::make_shared<LinkMenuItem>("https://a.example/"));
    if (kind == "link")
        ItemEditors::setLinkEditorRunner({});
    QVERIFY(item);
    const QStringList paths = item->openWithAppPaths().value_or(QStringList());
    QCOMPARE(describe(ContextMenuEntries::forItem(*item, paths, toolkit)), entries);
}

void tst_ContextMenus::finderHasNoMenuAndOthersShowTheirEntries()
{
    writeList({ core("Finder"), link("Docs"), collection("Group", { link("A") }) });
    AppSettings::sharedInstance().setShowFileManager(true);
    m_platform->urlSchemes.registerScheme("orvex-toolkit-com");
    showRing();
    QCOMPARE(ringNames(), QStringList({ "Finder", "Docs", "Group" }));
    RingContextMenus* menus = m_controller->core().contextMenus();

    rightClick(0);
    QVERIFY(!menus->itemMenu()->isVisible());
    QCOMPARE(menus->targetMenuItem()->name(), "Finder");

    rightClick(2);
    QTRY_VERIFY(menus->itemMenu()->isVisible());
    QCOMPARE(visibleTitles(menus->itemMenu()),
        QStringList({ "Rename", "Ungroup Collection", "Remove from Orvex" }));
    QTest::keyClick(menus->itemMenu(), Qt::Key_Escape);
    QTRY_VERIFY(!menus->itemMenu()->isVisible());
    // Nothing chosen, nothing written.
    QCOMPARE(storedNames(), QStringList({ "Finder", "Docs", "Group" }));
    QVERIFY(m_controller->windowVisible());
}

void tst_ContextMenus::openWithListsTheDefaultApartAndOpensTheChoice()
{
    const QString doc = "/docs/report.odt";
    writeList({ file(doc) });
    m_platform->launchServices.defaults = { { doc, "/apps/writer.desktop" } };
    m_platform->launchServices.applications
        = { { doc, { "/apps/zed.desktop", "/apps/writer.desktop", "/apps/abiword.desktop" } } };
    m_platform->workspace.displayNames = { { "/apps/writer.desktop", "Writer" },
        { "/apps/zed.desktop", "zed" }, { "/apps/abiword.desktop", "AbiWord & Co" } };
    showRing();
    RingContextMenus* menus = m_controller->core().contextMenus();
    rightClick(0);
    QTRY_VERIFY(menus->itemMenu()->isVisible());
    QCOMPARE(
        visibleTitles(menus->itemMenu()), QStringList({ "Open With...", "Remove from Orvex" }));
    QCOMPARE(visibleTitles(menus->openWithItemMenu()),
        QStringList({ "Writer", "-", "AbiWord & Co", "zed" }));

    choose(menus->itemMenu(), "Open With...");
    QTRY_VERIFY(menus->openWithItemMenu()->isVisible());
    choose(menus->openWithItemMenu(), "zed");
    QCOMPARE(m_platform->workspace.openedFiles,
        (QList<QPair<QString, QString>> { { doc, "/apps/zed.desktop" } }));
    // The file went to its application: the ring goes.
    QTRY_VERIFY(!m_controller->windowVisible());
}

void tst_ContextMenus::ungroupPutsTheMembersWhereTheCollectionStood_data()
{
    // Records the ring cannot show: a kind this version does not know, a file on a disk that
    // is not mounted. They stay in the file, in their places.
    const auto newer = [](const QString& name) {
        return QVariantMap { { "class", "NewerMenuItem" }, { "name", name } };
    };
    const QVariantMap away = file("/media/unplugged/Away.txt");
    QTest::addColumn<QVariantList>("list");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QStringList>("ring");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("shown members") << QVariantList { link("X"), link("Y"),
        collection("Group", { link("A"), link("B"), link("C") }), link("Z") }
                                   << qint64(2) << QStringList { "X", "Y", "A", "B", "C", "Z" }
                                   << QStringList { "X", "Y", "A", "B", "C", "Z" };
    QTest::newRow("hidden members between and around")
        << QVariantList { link("X"), newer("h0"),
               collection("Group", { newer("h1"), link("A"), away, link("B"), newer("h2") }),
               newer("h3"), link("Z") }
        << qint64(1) << QStringList { "X", "A", "B", "Z" }
        << QStringList { "X", "h0", "h1", "A", "Away.txt", "B", "h2", "h3", "Z" };
    QTest::newRow("first in the list")
        << QVariantList { collection("Group", { newer("h1"), link("A") }), newer("h2"), link("Z") }
        << qint64(0) << QStringList { "A", "Z" } << QStringList { "h1", "A", "h2", "Z" };
}

void tst_ContextMenus::ungroupPutsTheMembersWhereTheCollectionStood()
{
    QFETCH(QVariantList, list);
    QFETCH(qint64, position);
    QFETCH(QStringList, ring);
    QFETCH(QStringList, stored);
    m_platform->bookmarks.missingPaths.insert("/media/unplugged/Away.txt");
    writeList(list);
    showRing();
    rightClick(position);
    choose(m_controller->core().contextMenus()->itemMenu(), "Ungroup Collection");
    QCOMPARE(ringNames(), ring);
    QCOMPARE(storedNames(), stored);
    QVERIFY(m_controller->core().canClose());
}

void tst_ContextMenus::newCollectionGoesWhereTheSpotIs()
{
    writeList({ link("A"), link("B"), link("C"), link("D"), link("E") });
    showRing();
    RingContextMenus* menus = m_controller->core().contextMenus();
    QCOMPARE(visibleTitles(menus->outsideItemMenu()), QStringList({ "New Collection" }));

    rightClickOutside(3);
    bool canCloseDuring = true;
    QString message;
    answerAlert("Work", true, &canCloseDuring, &message);
    choose(menus->outsideItemMenu(), "New Collection");
    QCOMPARE(message, "New Collection|Collection Name");
    QVERIFY(!canCloseDuring);
    QVERIFY(m_controller->core().canClose());
    QVERIFY(m_controller->windowVisible());
    QCOMPARE(ringNames(), QStringList({ "A", "B", "C", "Work", "D", "E" }));
    QCOMPARE(storedList().at(3).toMap().value("class").toString(), "CollectionMenuItem");
    QCOMPARE(storedNames(), ringNames());

    // An empty name creates nothing, cancelling neither.
    rightClickOutside(0);
    answerAlert(QString(), true);
    choose(menus->outsideItemMenu(), "New Collection");
    rightClickOutside(0);
    answerAlert("Never", false);
    choose(menus->outsideItemMenu(), "New Collection");
    QCOMPARE(storedNames(), QStringList({ "A", "B", "C", "Work", "D", "E" }));
    QVERIFY(m_controller->core().canClose());
}

void tst_ContextMenus::newScriptOnlyWithTheCompanion()
{
    writeList({ link("A"), link("B") });
    m_platform->urlSchemes.registerScheme("orvex-toolkit-com");
    showRing();
    RingContextMenus* menus = m_controller->core().contextMenus();
    QCOMPARE(
        visibleTitles(menus->outsideItemMenu()), QStringList({ "New Collection", "New Script" }));

    rightClickOutside(1);
    bool canCloseDuring = true;
    QString message;
    answerAlert("Hello", true, &canCloseDuring, &message);
    choose(menus->outsideItemMenu(), "New Script");
    QCOMPARE(message, "New Script|Script Name");
    QVERIFY(!canCloseDuring);
    const QVariantMap stored = storedList().at(1).toMap();
    QCOMPARE(stored.value("class").toString(), "AppleScriptMenuItem");
    QCOMPARE(stored.value("name").toString(), "Hello");
    QCOMPARE(stored.value("script").toString(), ShellScriptMenuItem::defaultScript());
    QVERIFY(stored.value("script").toString().contains("notify-send"));

    // Decided when the controller is made: a companion gone since keeps the entry, and a
    // controller made while it does not answer has none.
    m_platform->urlSchemes.m_handlers.clear();
    QCOMPARE(visibleTitles(menus->outsideItemMenu()).size(), 2);
    m_controller.reset();
    makeController();
    QCOMPARE(visibleTitles(m_controller->core().contextMenus()->outsideItemMenu()),
        QStringList({ "New Collection" }));
}

// Both an empty confirmation and a cancelled one keep the old name; the last row types a valid
// name to show that Escape discards it.
void tst_ContextMenus::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("name");
    QTest::newRow("renamed") << "Handbook" << true << "Handbook";
    QTest::newRow("empty field") << "" << true << "Docs";
    QTest::newRow("cancelled") << "Handbook" << false << "Docs";
}

void tst_ContextMenus::rename()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, name);
    writeList({ link("Docs") });
    showRing();
    rightClick(0);
    bool canCloseDuring = true;
    QString message;
    answerAlert(typed, accept, &canCloseDuring, &message);
    choose(m_controller->core().contextMenus()->itemMenu(), "Rename");
    // The current name stands in the empty field.
    QCOMPARE(message, "Rename Item|Docs");
    QVERIFY(!canCloseDuring);
    QVERIFY(m_controller->core().canClose());
    QVERIFY(m_controller->windowVisible());
    QCOMPARE(storedNames(), QStringList { name });
    QCOMPARE(ringNames(), QStringList { name });
}

void tst_ContextMenus::removeOfARunningKeptAppBringsItBackAsRunning()
{
    writeList({ app("Mail", "/apps/mail.desktop"), link("Docs") });
    m_platform->workspace.setRunningApplications(
        { runningApp(7, "Mail", "/apps/mail.desktop", "/usr/bin/mail") });
    showRing();
    QCOMPARE(ringNames(), QStringList({ "Mail", "Docs" }));
    rightClick(0);
    choose(m_controller->core().contextMenus()->itemMenu(), "Remove from Orvex");
    QCOMPARE(storedNames(), QStringList { "Docs" });
    QCOMPARE(ringNames(), QStringList({ "Docs", "Mail" }));
    QVERIFY(dynamic_cast<RunningAppMenuItem*>(m_controller->menuItems().objectAtIndex(1).get()));
    QVERIFY(m_controller->windowVisible());
}

void tst_ContextMenus::keepTurnsARunningAppIntoAKeptOne()
{
    writeList({ link("Docs") });
    RunningApplication term = runningApp(9, "Term", "/apps/term.desktop", "/usr/bin/term");
    RunningApplication bare = runningApp(10, "Bare", QString(), "/usr/bin/bare");
    m_platform->workspace.setRunningApplications({ term, bare });
    showRing();
    QCOMPARE(ringNames(), QStringList({ "Docs", "Term", "Bare" }));
    rightClick(1);
    QCOMPARE(visibleTitles(m_controller->core().contextMenus()->itemMenu()),
        QStringList { "Keep in Orvex" });
    choose(m_controller->core().contextMenus()->itemMenu(), "Keep in Orvex");
    QVERIFY(m_controller->core().canClose());
    waitPastMenuWindow();
    // Without a desktop entry the executable is kept.
    rightClick(2);
    choose(m_controller->core().contextMenus()->itemMenu(), "Keep in Orvex");

    const QVariantList stored = storedList();
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored.at(1).toMap().value("class").toString(), "AppMenuItem");
    QCOMPARE(stored.at(1).toMap().value("bookmarkData").toByteArray(),
        QByteArray("fake-bookmark:/apps/term.desktop"));
    QCOMPARE(stored.at(2).toMap().value("bookmarkData").toByteArray(),
        QByteArray("fake-bookmark:/usr/bin/bare"));
    // Kept where they stood, and they stay when the applications quit.
    m_platform->workspace.setRunningApplications({});
    m_controller->refreshItems();
    QCOMPARE(m_controller->menuItems().count(), 3u);
    QVERIFY(dynamic_cast<AppMenuItem*>(m_controller->menuItems().objectAtIndex(1).get()));
}

void tst_ContextMenus::editHoldsTheRingUntilTheEditorFinishes()
{
    writeList({ link("Docs") });
    ItemEditors::Finish finish;
    QString edited;
    ItemEditors::setLinkEditorRunner(
        [&](QWidget*, const QString& url, const QImage&, ItemEditors::Finish f) {
            edited = url;
            finish = std::move(f);
        });
    showRing();
    rightClick(0);
    QCOMPARE(visibleTitles(m_controller->core().contextMenus()->itemMenu()),
        QStringList({ "Edit", "Rename", "Remove from Orvex" }));
    choose(m_controller->core().contextMenus()->itemMenu(), "Edit");
    QCOMPARE(edited, "https://docs.example/");
    QVERIFY(!m_controller->core().canClose());
    m_controller->hideWindow(true);
    QVERIFY(m_controller->windowVisible());
    finish("https://qt.io/", QImage());
    QVERIFY(m_controller->core().canClose());
    QCOMPARE(storedList().at(0).toMap().value("url").toString(), "https://qt.io/");
}

void tst_ContextMenus::rightClickSoonAfterTheMenuClosedOnlyCloses()
{
    writeList({ link("A"), link("B") });
    showRing();
    RingContextMenus* menus = m_controller->core().contextMenus();
    rightClick(0);
    QTRY_VERIFY(menus->itemMenu()->isVisible());
    QVERIFY(menus->itemMenuVisible());
    // A right click while it is open only closes it.
    rightClick(1);
    QTRY_VERIFY(!menus->itemMenu()->isVisible());
    QCOMPARE(menus->targetMenuItem()->name(), "A");
    // So does one soon after it closed, beside the items too, until the half second is over.
    QElapsedTimer sinceClosed;
    sinceClosed.start();
    QVERIFY(menus->itemMenuVisible());
    rightClick(1);
    rightClickOutside(1);
    QVERIFY(!menus->itemMenu()->isVisible() && !menus->outsideItemMenu()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!menus->itemMenuVisible(), 10000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY(sinceClosed.elapsed() >= RingContextMenus::kItemMenuCloseDelay.count() * 95 / 100);
    rightClick(1);
    QTRY_VERIFY(menus->itemMenu()->isVisible());
    QCOMPARE(menus->targetMenuItem()->name(), "B");
}

void tst_ContextMenus::listChangedOnDiskWhileTheMenuIsOpenIsKept()
{
    writeList({ link("A"), link("B"), link("C") });
    showRing();
    rightClick(1);
    // Another program writes the list meanwhile (a file of another size: the change is seen).
    writeList({ link("New"), link("A"), link("B"), link("C") });
    choose(m_controller->core().contextMenus()->itemMenu(), "Remove from Orvex");
    QCOMPARE(storedNames(), QStringList({ "New", "A", "C" }));
    QCOMPARE(ringNames(), QStringList({ "New", "A", "C" }));

    // Two items standing for the same thing: neither is surely the one meant.
    waitPastMenuWindow();
    writeList({ link("A"), link("C") });
    m_controller->refreshItems();
    rightClick(0);
    writeList({ link("A"), link("A"), link("C") });
    choose(m_controller->core().contextMenus()->itemMenu(), "Remove from Orvex");
    QCOMPARE(storedNames(), QStringList({ "A", "A", "C" }));
}

void tst_ContextMenus::targetGoneMeanwhileChangesNothing()
{
    writeList({ link("Docs") });
    m_platform->workspace.setRunningApplications(
        { runningApp(9, "Term", "/apps/term.desktop", "/usr/bin/term") });
    showRing();
    rightClick(1);
    // The application quits while the menu is open: its cell goes, and Keep finds nothing.
    m_platform->workspace.setRunningApplications({});
    choose(m_controller->core().contextMenus()->itemMenu(), "Keep in Orvex");
    QCOMPARE(storedNames(), QStringList { "Docs" });
    QCOMPARE(ringNames(), QStringList { "Docs" });
    QVERIFY(m_controller->core().canClose());

    // An item another action removed meanwhile is not renamed.
    waitPastMenuWindow();
    rightClick(0);
    const MenuItemPtr docs = m_controller->menuItems().objectAtIndex(0);
    answerAlert("Other", true, nullptr, nullptr,
        [this, docs] { m_controller->menuItems().removeObject(docs.get()); });
    choose(m_controller->core().contextMenus()->itemMenu(), "Rename");
    QCOMPARE(docs->name(), "Docs");
    QCOMPARE(storedNames(), QStringList { "Docs" });
    QVERIFY(m_controller->core().canClose());
}

void tst_ContextMenus::menuHoldsTheRingAgainstHideRequests()
{
    writeList({ link("A") });
    showRing();
    QCursor::setPos(5, 5);
    QVERIFY(!m_controller->mouseHoveringOverMenu());
    rightClickOutside(0);
    QTRY_VERIFY(m_controller->core().contextMenus()->outsideItemMenu()->isVisible());
    // The menu reaches beyond the ring: the pointer over it is over the ring's menu.
    QVERIFY(m_controller->mouseHoveringOverMenu());
    QTest::keyClick(m_controller->core().contextMenus()->outsideItemMenu(), Qt::Key_Escape);
    QVERIFY(m_controller->mouseHoveringOverMenu());
    waitPastMenuWindow();
    QVERIFY(!m_controller->mouseHoveringOverMenu());

    // So does an action's alert, also a moment after the click that closed it.
    rightClick(0);
    answerAlert("b", true);
    QElapsedTimer sinceChosen;
    sinceChosen.start();
    choose(m_controller->core().contextMenus()->itemMenu(), "Rename");
    QVERIFY(m_controller->mouseHoveringOverMenu());
    QTRY_VERIFY_WITH_TIMEOUT(!m_controller->mouseHoveringOverMenu(), 10000);
    QVERIFY(sinceChosen.elapsed() >= RingContextMenus::kItemMenuCloseDelay.count() * 95 / 100);
}

// Supplies main with an application object, which menus and alerts need. The moc output is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_ContextMenus)
#include "tst_contextmenus.moc"
