#include "FakeBookmarks.h"
#include "FakePlatform.h"
#include "FakeWorkspace.h"
#include "RunningApps.h"
#include "controllers/RunningAppMerge.h"
#include "foundation/PropertyList.h"
#include "items/MenuItemArray.h"
#include "items/RunningAppMenuItem.h"
#include "settings/AppSettings.h"

#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

namespace {

RunningApplication accessory(RunningApplication app)
{
    app.setActivationPolicy(RunningApplication::ActivationPolicy::Accessory);
    return app;
}

// One record of the stored list, in the form that MenuItemArray reads back from the property list.
QVariantMap coreRecord(const QString& name)
{
    return { { QStringLiteral("class"), QStringLiteral("CoreMenuItem") },
        { QStringLiteral("name"), name } };
}

} // namespace

// The running applications appended after the kept items, over a real list file.
class tst_RunningAppMerge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void addsUnrepresentedRegularApplications_data();
    void addsUnrepresentedRegularApplications();
    void removesQuitApplicationsAndKeepsOrder();
    void processesOfOneApplicationMakeOneItem();
    void blacklistingARunningApplicationKeepsItsItem();
    void fileManagerMatchedByDesktopId();
    void persistLeavesRunningItemsOut();
    void iconsFollowTheStyle();

private:
    QStringList names() const;

    std::unique_ptr<FakePlatform> m_platform;
    // This object serves the whole run, so the two fakes and what is put into them last from one
    // test to the next. The globals only point at them.
    FakeWorkspace m_workspace;
    FakeBookmarks m_bookmarks;
    // One directory for the whole run. init() writes menuItems.plist anew before each test, so
    // what persist() stored in one test does not reach the next.
    QTemporaryDir m_dir;
    std::unique_ptr<MenuItemArray> m_list;
    // The process table given to apply(). Tests edit it by position and rely on XTerm being at
    // index 1.
    QList<RunningApplication> m_running;
    RunningAppMerge::Settings m_settings;
};

void tst_RunningAppMerge::init()
{
    m_platform = std::make_unique<FakePlatform>();
    Workspace::setInstance(&m_workspace);
    Bookmarks::setInstance(&m_bookmarks);
    // The Finder item is off, so that only the file-manager rule keeps the file manager out.
    AppSettings::sharedInstance().setShowFileManager(false);
    m_workspace.namedApplications.insert(
        QStringLiteral("Finder"), QStringLiteral("/apps/files.desktop"));

    const QString path = m_dir.filePath(QStringLiteral("menuItems.plist"));
    const QVariantMap tools { { QStringLiteral("class"), QStringLiteral("CollectionMenuItem") },
        { QStringLiteral("name"), QStringLiteral("Tools") },
        { QStringLiteral("subitems"), QVariantList { coreRecord(QStringLiteral("Terminal")) } } };
    const QVariantMap editor { { QStringLiteral("class"), QStringLiteral("AppMenuItem") },
        { QStringLiteral("name"), QStringLiteral("Editor") },
        { QStringLiteral("bookmarkData"), QByteArrayLiteral("fake-bookmark:/opt/editor") } };
    QVERIFY(PropertyList::writeFile(
        path, QVariantList { coreRecord(QStringLiteral("Mail")), tools, editor }));
    m_list = std::make_unique<MenuItemArray>(path);
    QCOMPARE(names(), QStringList({ "Mail", "Tools", "Editor" }));

    RunningApplication editorProcess = runningApp(8, QStringLiteral("Editor Process"));
    editorProcess.setExecutablePath(QStringLiteral("/opt/editor/bin/editor"));
    m_running = {
        runningApp(1, QStringLiteral("Mail")), // kept as a core item
        runningApp(2, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop")),
        runningApp(3, QStringLiteral("Terminal")), // inside the collection
        runningApp(4, QStringLiteral("Files"), QStringLiteral("/apps/files.desktop")),
        runningApp(5, QStringLiteral("Blocked"), QStringLiteral("/apps/blocked.desktop")),
        accessory(runningApp(6, QStringLiteral("Tray"), QStringLiteral("/apps/tray.desktop"))),
        runningApp(7, QStringLiteral("Anon")), // no desktop entry
        editorProcess, // kept as an application item
    };
    // The empty entry must not blacklist applications without a desktop entry.
    m_settings = { { QStringLiteral("/apps/blocked.desktop"), QString() }, RunningAppsStyle::Grey,
        QStringLiteral("/apps/files.desktop") };
}

// The list goes first, while the instances and the platform it was made with are still there. The
// globals are then cleared, so none of them points at a fake between tests.
void tst_RunningAppMerge::cleanup()
{
    m_list.reset();
    Workspace::setInstance(nullptr);
    Bookmarks::setInstance(nullptr);
    m_platform.reset();
}

// Top-level names only: the collection counts as Tools, and the Terminal inside it does not
// appear.
QStringList tst_RunningAppMerge::names() const
{
    QStringList result;
    for (const MenuItemPtr& item : *m_list)
        result << item->name();
    return result;
}

void tst_RunningAppMerge::addsUnrepresentedRegularApplications_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<bool>("colored");
    // Style 1 adds no items, style 2 adds items drawn in grey, and style 3 adds items in their own
    // colours.
    QTest::newRow("hidden") << 1 << QStringList() << false;
    QTest::newRow("desaturated") << 2 << QStringList({ "XTerm", "Anon" }) << false;
    QTest::newRow("coloured") << 3 << QStringList({ "XTerm", "Anon" }) << true;
}

void tst_RunningAppMerge::addsUnrepresentedRegularApplications()
{
    QFETCH(int, style);
    QFETCH(QStringList, added);
    QFETCH(bool, colored);
    m_settings.runningAppsStyle = RunningAppsStyle(style);
    QCOMPARE(RunningAppMerge::apply(*m_list, m_running, m_settings), !added.isEmpty());
    QCOMPARE(names(), QStringList({ "Mail", "Tools", "Editor" }) + added);
    for (qint64 i = 3; i < qint64(m_list->count()); ++i) {
        const auto* item = dynamic_cast<const RunningAppMenuItem*>(m_list->objectAtIndex(i).get());
        QVERIFY(item);
        QCOMPARE(item->renderColored(), colored);
    }
    // Nothing changed on the desktop: nothing to reload.
    QVERIFY(!RunningAppMerge::apply(*m_list, m_running, m_settings));
    QCOMPARE(names(), QStringList({ "Mail", "Tools", "Editor" }) + added);
}

void tst_RunningAppMerge::removesQuitApplicationsAndKeepsOrder()
{
    QVERIFY(RunningAppMerge::apply(*m_list, m_running, m_settings));
    m_running.removeAt(1); // XTerm quits
    m_running.append(runningApp(9, QStringLiteral("Later"), QStringLiteral("/apps/later.desktop")));
    // The first merge left XTerm and Anon behind the kept items. Now XTerm's item goes, Anon keeps
    // its place, and First lands behind Anon although it leads the process table.
    m_running.prepend(
        runningApp(10, QStringLiteral("First"), QStringLiteral("/apps/first.desktop")));
    QVERIFY(RunningAppMerge::apply(*m_list, m_running, m_settings));
    // Kept items first; a new application goes to the end, in the desktop's order.
    QCOMPARE(names(), QStringList({ "Mail", "Tools", "Editor", "Anon", "First", "Later" }));
    // With no process left, the merged items go. The kept ones stay, since they do not depend on
    // anything running.
    m_running.clear();
    QVERIFY(RunningAppMerge::apply(*m_list, m_running, m_settings));
    QCOMPARE(names(), QStringList({ "Mail", "Tools", "Editor" }));
}

// Processes count as one application when they share a desktop entry or, without one, an
// executable path. PIDs 2, 11 and 12 make one XTerm item, and 21 and 22 make one tool item.
void tst_RunningAppMerge::processesOfOneApplicationMakeOneItem()
{
    // Two more xterms (same desktop entry) and two processes of one unmatched executable.
    RunningApplication tool1 = runningApp(21, QStringLiteral("tool"));
    tool1.setExecutablePath(QStringLiteral("/usr/bin/tool"));
    RunningApplication tool2 = runningApp(22, QStringLiteral("tool"));
    tool2.setExecutablePath(QStringLiteral("/usr/bin/tool"));
    m_running << runningApp(11, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop"))
              << tool1 << tool2
              << runningApp(12, QStringLiteral("XTerm"), QStringLiteral("/apps/xterm.desktop"));
    QVERIFY(RunningAppMerge::apply(*m_list, m_running, m_settings));
    QCOMPARE(names(), QStringList({ "Mail", "Tools", "Editor", "XTerm", "Anon", "tool" }));
    // The first process stands for the group; clicking brings the group's last window up.
    const auto* xterm = dynamic_cast<const RunningAppMenuItem*>(m_list->objectAtIndex(3).get());
    QCOMPARE(xterm->app().processIdentifier(), 2);
    // When it quits, the next process of the application takes its place at once.
    m_running.removeAt(1);
    QVERIFY(RunningAppMerge::apply(*m_list, m_running, m_settings));
    // The item for PID 2 is gone and the one for PID 11 comes in as a new item at the end, so
    // XTerm moves from index 3 to 5.
    QCOMPARE(names(), QStringList({ "Mail", "Tools", "Editor", "Anon", "tool", "XTerm" }));
    QCOMPARE(dynamic_cast<const RunningAppMenuItem*>(m_list->objectAtIndex(5).get())
                 ->app()
                 .processIdentifier(),
        11);
}

// The blacklist decides whether an item is added; it does not take away one that is already in the
// list.
void tst_RunningAppMerge::blacklistingARunningApplicationKeepsItsItem()
{
    QVERIFY(RunningAppMerge::apply(*m_list, m_running, m_settings));
    m_settings.blacklist << QStringLiteral("/apps/xterm.desktop");
    QVERIFY(!RunningAppMerge::apply(*m_list, m_running, m_settings));
    QVERIFY(names().contains(QStringLiteral("XTerm")));
    // Once it quit and runs again, the blacklist keeps it out.
    const RunningApplication xterm = m_running.takeAt(1);
    // True because XTerm's item is removed. After the process is back at its old index, the next
    // call returns false, as nothing is added for it.
    QVERIFY(RunningAppMerge::apply(*m_list, m_running, m_settings));
    m_running.insert(1, xterm);
    QVERIFY(!RunningAppMerge::apply(*m_list, m_running, m_settings));
    QVERIFY(!names().contains(QStringLiteral("XTerm")));
}

void tst_RunningAppMerge::fileManagerMatchedByDesktopId()
{
    RunningApplication files = runningApp(11, QStringLiteral("Files"));
    files.setDesktopId(QStringLiteral("files.desktop"));
    QVERIFY(RunningAppMerge::isFileManager(files, m_settings.fileManagerPath));
    QVERIFY(!RunningAppMerge::isFileManager(files, QString()));
    QVERIFY(!RunningAppMerge::isFileManager(m_running.at(1), m_settings.fileManagerPath));
}

void tst_RunningAppMerge::persistLeavesRunningItemsOut()
{
    QVERIFY(RunningAppMerge::apply(*m_list, m_running, m_settings));
    m_list->persist();
    // A second array reads the file, so the check sees what was stored and not the list in memory.
    // persist() must have written by the time it returns.
    MenuItemArray reread(m_list->filePath());
    QStringList stored;
    for (const MenuItemPtr& item : reread)
        stored << item->name();
    QCOMPARE(stored, QStringList({ "Mail", "Tools", "Editor" }));
}

void tst_RunningAppMerge::iconsFollowTheStyle()
{
    QPixmap red(64, 64);
    red.fill(Qt::red);
    RunningApplication painter
        = runningApp(20, QStringLiteral("Painter"), QStringLiteral("/apps/painter.desktop"));
    painter.setIcon(QIcon(red));
    const auto centre = [this]() {
        auto* item = dynamic_cast<RunningAppMenuItem*>(m_list->objectAtIndex(3).get());
        const QImage image = item->image();
        return std::make_pair(item->renderColored(), image.pixelColor(image.rect().center()));
    };

    m_settings.runningAppsStyle = RunningAppsStyle::Colour;
    QVERIFY(RunningAppMerge::apply(*m_list, { painter }, m_settings));
    auto [colored, pixel] = centre();
    QVERIFY(colored);
    QVERIFY(pixel.red() > 200 && pixel.green() < 50);

    // Quit and started again with grey icons: the coloured one in the cache must not return.
    QVERIFY(RunningAppMerge::apply(*m_list, {}, m_settings));
    m_settings.runningAppsStyle = RunningAppsStyle::Grey;
    QVERIFY(RunningAppMerge::apply(*m_list, { painter }, m_settings));
    std::tie(colored, pixel) = centre();
    QVERIFY(!colored);
    QCOMPARE(pixel.red(), pixel.green());
    QCOMPARE(pixel.green(), pixel.blue());

    QVERIFY(RunningAppMerge::apply(*m_list, {}, m_settings));
    m_settings.runningAppsStyle = RunningAppsStyle::Colour;
    QVERIFY(RunningAppMerge::apply(*m_list, { painter }, m_settings));
    std::tie(colored, pixel) = centre();
    QVERIFY(colored && pixel.red() > 200 && pixel.green() < 50);
}

// The main() from this macro makes the application object before the tests run, which QPixmap
// needs.
QTEST_MAIN(tst_RunningAppMerge)
#include "tst_runningappmerge.moc"
