#include "FakePlatform.h"
#include "controllers/RingDropPolicy.h"
#include "foundation/PropertyList.h"
#include "items/AppMenuItem.h"
#include "items/CollectionMenuItem.h"
#include "items/CoreMenuItem.h"
#include "items/LinkMenuItem.h"
#include "items/MenuItemArray.h"
#include "items/RunningAppMenuItem.h"
#include "ring/RingDraggingInfo.h"
#include "settings/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList names(const MenuItemArray& list)
{
    QStringList result;
    for (const MenuItemPtr& item : list)
        result.append(item->name());
    return result;
}

// "Name:Class" of each item, the kind of what a drop made beside its name.
QStringList kinds(const QList<MenuItemPtr>& items)
{
    // An item without a dictionary representation gets "never stored" in place of a class, so it
    // shows up in a failed comparison instead of being dereferenced.
    QStringList result;
    for (const MenuItemPtr& item : items) {
        const auto record = item->dictionaryRepresentation();
        result.append(item->name() + ":"
            + (record ? record->value("class").toString() : QStringLiteral("never stored")));
    }
    return result;
}

QStringList kinds(const MenuItemArray& list)
{
    return kinds(list.menuItems());
}

} // namespace

// How the main ring's drags change its item list, over a real list file.
class tst_RingDropPolicy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void move_data();
    void move();
    void betweenItems_data();
    void betweenItems();
    void ontoAnItem_data();
    void ontoAnItem();
    void itemOntoItem_data();
    void itemOntoItem();
    void answersFollowTheDrag();

private:
    // Finder, Editor (an application opening a.txt and b.txt), Group (an empty collection),
    // Full (a collection holding a link), a link, and the running XTerm.
    std::unique_ptr<MenuItemArray> editingList();
    // Builds a path without checking it, so a name that init does not create, such as gone.txt,
    // gives the path of a file that does not exist.
    QString file(const QString& name) const { return m_dir.filePath(name); }
    RingDraggingInfo files(const QStringList& names) const;

    // A list of core items with these names, read from its own file.
    std::unique_ptr<MenuItemArray> listOf(const QStringList& itemNames);

    // Shared by all rows of the run. Files left by one row are still there for the next, and init
    // opens the same names again, which empties them.
    QTemporaryDir m_dir;
    std::unique_ptr<FakePlatform> m_platform;
};

void tst_RingDropPolicy::init()
{
    QVERIFY(m_dir.isValid());
    m_platform = std::make_unique<FakePlatform>();
    AppSettings::sharedInstance().setShowFileManager(false);
    for (const QString name :
        { "a.txt", "b.txt", "c.txt", "Notes.application-notes.txt", "editor.desktop" }) {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(m_dir.path()).mkpath("Tool.app"));
    m_platform->launchServices.opens.insert(
        file("editor.desktop"), { file("a.txt"), file("b.txt") });
}

// Destroys the fake before the next init. Otherwise the assignment there would construct the new
// fake while the old one still existed.
void tst_RingDropPolicy::cleanup()
{
    m_platform.reset();
}

std::unique_ptr<MenuItemArray> tst_RingDropPolicy::listOf(const QStringList& itemNames)
{
    QVariantList records;
    for (const QString& name : itemNames)
        records.append(QVariantMap { { "class", "CoreMenuItem" }, { "name", name } });
    const QString path = m_dir.filePath(QStringLiteral("menuItems.plist"));
    if (!PropertyList::writeFile(path, records, PropertyList::Format::Xml))
        qFatal("cannot write the list fixture to %s", qPrintable(path));
    auto list = std::make_unique<MenuItemArray>(path);
    // A fixture that reads back otherwise would make every case about something else.
    if (names(*list) != itemNames)
        qFatal("the list read back differs: %s", qPrintable(names(*list).join(u',')));
    return list;
}

std::unique_ptr<MenuItemArray> tst_RingDropPolicy::editingList()
{
    AppSettings::sharedInstance().setShowFileManager(true);
    auto list = listOf({ "Finder" });
    list->addObject(std::make_shared<AppMenuItem>(file("editor.desktop")));
    list->addObject(std::make_shared<CollectionMenuItem>("Group"));
    auto full = std::make_shared<CollectionMenuItem>("Full");
    full->addSubitem(std::make_shared<LinkMenuItem>("https://full.example/"));
    list->addObject(full);
    list->addObject(std::make_shared<LinkMenuItem>("https://link.example/"));
    RunningApplication xterm(7);
    xterm.setDisplayName("XTerm");
    xterm.setDesktopEntryPath(file("editor.desktop"));
    list->addObject(std::make_shared<RunningAppMenuItem>(xterm));
    return list;
}

RingDraggingInfo tst_RingDropPolicy::files(const QStringList& names) const
{
    QStringList paths;
    for (const QString& name : names)
        paths.append(file(name));
    return RingDraggingInfo(paths, {}, {});
}

// Each row starts from A to E. For 1 to 3, taking B out leaves A, C, D, E, and putting it back at
// index 3 lands it in front of E.
void tst_RingDropPolicy::move_data()
{
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("order");
    const QStringList abcde { "A", "B", "C", "D", "E" };
    // The target counts after the removal of the moved item.
    QTest::newRow("forward, in front of E")
        << 1ll << 3ll << true << QStringList { "A", "C", "D", "B", "E" };
    QTest::newRow("backward to the front")
        << 3ll << 0ll << true << QStringList { "D", "A", "B", "C", "E" };
    // 4 is the highest valid target: four items remain after the removal, so index 4 appends. The
    // row with target 5 is refused.
    QTest::newRow("to the end") << 0ll << 4ll << true << QStringList { "B", "C", "D", "E", "A" };
    QTest::newRow("onto its own place") << 2ll << 2ll << true << abcde;
    QTest::newRow("from past the end") << 5ll << 0ll << false << abcde;
    QTest::newRow("to past the end") << 0ll << 5ll << false << abcde;
    QTest::newRow("negative") << -1ll << 0ll << false << abcde;
    // The largest qint64 has to be refused as a plain out-of-range index; adding 1 to it before
    // comparing would overflow.
    QTest::newRow("not found") << 1ll << std::numeric_limits<qint64>::max() << false << abcde;
}

// Both the return value and the order are compared, so a refused move that still changed the list
// would fail.
void tst_RingDropPolicy::move()
{
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(bool, moved);
    QFETCH(QStringList, order);
    auto list = listOf({ "A", "B", "C", "D", "E" });
    QCOMPARE(RingDropPolicy(*list).moveItem(from, to), moved);
    QCOMPARE(names(*list), order);
}

// The made column holds what must appear at the index, as "Name:Class". The rows also fix how
// names come about: a file loses its last suffix, and a link is called by its host.
void tst_RingDropPolicy::betweenItems_data()
{
    QTest::addColumn<QStringList>("dropped"); // names in the test's folder
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QStringList>("made"); // at index, in order
    QTest::newRow("three files between 1 and 2")
        << QStringList { "a.txt", "b.txt", "c.txt" } << QStringList {} << 2ll
        << QStringList { "a:FileMenuItem", "b:FileMenuItem", "c:FileMenuItem" };
    // ".app" stands in the middle of this name, so looking for it anywhere in the path would
    // wrongly make an application.
    QTest::newRow("\".app\" in a document's name")
        << QStringList { "Notes.application-notes.txt" } << QStringList {} << 1ll
        << QStringList { "Notes.application-notes:FileMenuItem" };
    QTest::newRow("applications") << QStringList { "editor.desktop", "Tool.app" } << QStringList {}
                                  << 0ll
                                  << QStringList { "editor:AppMenuItem", "Tool:AppMenuItem" };
    QTest::newRow("a file gone during the drag") << QStringList { "gone.txt",
        "a.txt" } << QStringList {} << 1ll << QStringList { "a:FileMenuItem" };
    QTest::newRow("a browser link") << QStringList {} << QStringList { "https://example.org/x" }
                                    << 3ll << QStringList { "example.org:LinkMenuItem" };
    // With both kinds in one drag the files win and the link makes no item, so the count is 1.
    QTest::newRow("files before links")
        << QStringList { "a.txt" } << QStringList { "https://example.org/x" } << 0ll
        << QStringList { "a:FileMenuItem" };
    QTest::newRow("past the end: appended")
        << QStringList { "a.txt" } << QStringList {} << 99ll << QStringList { "a:FileMenuItem" };
    QTest::newRow("nothing") << QStringList {} << QStringList {} << 0ll << QStringList {};
}

void tst_RingDropPolicy::betweenItems()
{
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, links);
    QFETCH(qint64, index);
    QFETCH(QStringList, made);
    auto list = listOf({ "A", "B", "C", "D" });
    QStringList paths;
    for (const QString& name : dropped)
        paths.append(file(name));
    RingDropPolicy policy(*list);
    // The policy returns the number of items made, not the number dropped: gone.txt with a.txt
    // gives 1.
    QCOMPARE(policy.insertDragged(RingDraggingInfo(paths, links, {}), index), made.size());
    QStringList expected = kinds(*listOf({ "A", "B", "C", "D" }));
    // Mirrors the appending of a too large index: 99 in a list of four becomes 4.
    const qsizetype at = std::min<qsizetype>(index, expected.size());
    // Inserting at at + i keeps the drag's order. Three files at 2 take places 2, 3 and 4, and C
    // moves to 5.
    for (qsizetype i = 0; i < made.size(); ++i)
        expected.insert(at + i, made.at(i));
    QCOMPARE(kinds(*list), expected);
}

// The onto column is a position in editingList. Files dropped on an application end up in opened,
// while drops on a collection end up in added; no row expects both.
void tst_RingDropPolicy::ontoAnItem_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<qint64>("onto");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("added");
    const QStringList none;
    QTest::newRow("a document the application opens")
        << QStringList { "a.txt" } << none << 1ll << true << QStringList { "a.txt" } << none;
    QTest::newRow("a document it does not open")
        << QStringList { "c.txt" } << none << 1ll << false << none << none;
    // One file the application can open is enough to accept the drag. c.txt is then left out, and
    // b.txt and a.txt keep the order in which they were dragged.
    QTest::newRow("only what it opens, in order")
        << QStringList { "b.txt", "c.txt", "a.txt" } << none << 1ll << true
        << QStringList { "b.txt", "a.txt" } << none;
    QTest::newRow("a link onto an application")
        << none << QStringList { "https://example.org/" } << 1ll << false << none << none;
    // Full already holds a link, so this row also shows that new members go behind the existing
    // ones.
    QTest::newRow("files onto a collection, appended")
        << QStringList { "c.txt", "editor.desktop" } << none << 3ll << true << none
        << QStringList { "c:FileMenuItem", "editor:AppMenuItem" };
    QTest::newRow("links onto a collection, in order")
        << none << QStringList { "https://one.example/", "https://two.example/" } << 2ll << true
        << none << QStringList { "one.example:LinkMenuItem", "two.example:LinkMenuItem" };
    QTest::newRow("a running application opens what its entry opens")
        << QStringList { "a.txt" } << none << 5ll << true << QStringList { "a.txt" } << none;
    QTest::newRow("a link item") << QStringList { "a.txt" } << none << 4ll << false << none << none;
    QTest::newRow("a role nobody fills")
        << QStringList { "a.txt" } << none << 0ll << false << none << none;
    QTest::newRow("no such item") << QStringList { "a.txt" } << none << 6ll << false << none
                                  << none;
}

void tst_RingDropPolicy::ontoAnItem()
{
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, links);
    QFETCH(qint64, onto);
    QFETCH(bool, accepted);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, added);
    auto list = editingList();
    QStringList paths;
    for (const QString& name : dropped)
        paths.append(file(name));
    const RingDraggingInfo info(paths, links, {});
    // Position 6 is one past the end, so the list is not asked for it and the target stays null.
    // The policy still receives the 6 and has to refuse it.
    const MenuItemPtr target = onto < 6 ? list->objectAtIndex(onto) : MenuItemPtr();
    // Taken before the drop, so that the members already there can be skipped when the added ones
    // are compared.
    const qsizetype held = target ? target->subitems().size() : 0;
    RingDropPolicy policy(*list);
    QCOMPARE(policy.canDrop(info, onto), accepted);

    // Called for refused rows as well, where it must open nothing, add nothing and report zero for
    // both.
    const RingDropPolicy::DropResult result = policy.drop(info, onto);
    QStringList openedFiles;
    for (const auto& [path, application] : m_platform->workspace.openedFiles) {
        QCOMPARE(application, file("editor.desktop"));
        openedFiles.append(QFileInfo(path).fileName());
    }
    QCOMPARE(openedFiles, opened);
    QCOMPARE(result.opened, opened.size());
    QCOMPARE(result.added, added.size());
    if (target)
        QCOMPARE(kinds(target->subitems().mid(held)), added);
    // Dropping onto an item must not add anything to the ring's own list.
    QCOMPARE(names(*list).size(), 6);
}

// Both columns are positions in editingList. The collection named Full is one that has a member,
// not one at a limit: the link may still go into it, but neither collection may go into the other.
void tst_RingDropPolicy::itemOntoItem_data()
{
    QTest::addColumn<qint64>("dragged");
    QTest::addColumn<qint64>("onto");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("an application into a collection") << 1ll << 2ll << true;
    QTest::newRow("a link into a full collection") << 4ll << 3ll << true;
    QTest::newRow("a running application") << 5ll << 2ll << false;
    QTest::newRow("a collection with items") << 3ll << 2ll << false;
    QTest::newRow("an empty collection") << 2ll << 3ll << false;
    QTest::newRow("the file manager") << 0ll << 2ll << false;
    QTest::newRow("onto an application") << 4ll << 1ll << false;
    QTest::newRow("onto itself") << 2ll << 2ll << false;
    QTest::newRow("out of the list") << 9ll << 2ll << false;
}

void tst_RingDropPolicy::itemOntoItem()
{
    QFETCH(qint64, dragged);
    QFETCH(qint64, onto);
    QFETCH(bool, allowed);
    auto list = editingList();
    const QStringList before = names(*list);
    // The row with position 9 is clamped to 5 just to fetch some item. That item is not compared,
    // because the row expects a refusal.
    const MenuItemPtr item = list->objectAtIndex(std::min<qint64>(dragged, 5));
    // Held as a pointer, since positions shift when the dragged item leaves: moving item 1 into
    // Group takes Group from 2 to 1.
    const MenuItemPtr target = list->objectAtIndex(onto);
    const qsizetype held = target->subitems().size();
    RingDropPolicy policy(*list);
    QCOMPARE(policy.canDropItem(dragged, onto), allowed);
    QCOMPARE(policy.dropItem(dragged, onto), allowed);
    if (allowed) {
        QStringList after = before;
        after.removeAt(dragged);
        QCOMPARE(names(*list), after);
        QCOMPARE(target->subitems().size(), held + 1);
        // The last member must be the very item that was dragged, not a new one made from it.
        QCOMPARE(target->subitems().last(), item);
    } else {
        QCOMPARE(names(*list), before);
        QCOMPARE(target->subitems().size(), held);
    }
}

// The policy remembers its answer for a drag over an item. This walks through when the remembered
// answer is kept and when the platform has to be asked again.
void tst_RingDropPolicy::answersFollowTheDrag()
{
    auto list = editingList();
    RingDropPolicy policy(*list);
    QVERIFY(!policy.canDrop(files({ "c.txt" }), 1));
    // The application learns to open c.txt; the same drag keeps its answer, a new one asks.
    m_platform->launchServices.opens[file("editor.desktop")].append(file("c.txt"));
    // files() builds a new RingDraggingInfo here, so two drags count as the same by their contents
    // and not by being one object.
    QVERIFY(!policy.canDrop(files({ "c.txt" }), 1));
    // Naming c.txt twice makes the contents differ from the earlier drag, which is enough for a
    // fresh question, now answered with yes.
    QVERIFY(policy.canDrop(files({ "c.txt", "c.txt" }), 1));
    // A reloaded list has new items, which are asked afresh.
    list->removeObjectAtIndex(1);
    // The new item has the same path and position as the old one. An answer remembered by position
    // or path would still say yes after the clear below.
    list->insertObject(std::make_shared<AppMenuItem>(file("editor.desktop")), 1);
    m_platform->launchServices.opens[file("editor.desktop")].clear();
    QVERIFY(!policy.canDrop(files({ "c.txt", "c.txt" }), 1));
}

// The test class is defined in this .cpp, so its moc file has to be included after it for Q_OBJECT
// to link.
QTEST_MAIN(tst_RingDropPolicy)
#include "tst_ringdroppolicy.moc"
