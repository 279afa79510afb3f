#include "FakePlatform.h"
#include "controllers/RingDropPolicy.h"
#include "foundation/PropertyList.h"
#include "items/CoreMenuItem.h"
#include "items/MenuItemArray.h"
#include "settings/AppSettings.h"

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

private:
    // A list of core items with these names, read from its own file.
    std::unique_ptr<MenuItemArray> listOf(const QStringList& itemNames);

    QTemporaryDir m_dir;
    std::unique_ptr<FakePlatform> m_platform;
};

void tst_RingDropPolicy::init()
{
    QVERIFY(m_dir.isValid());
    m_platform = std::make_unique<FakePlatform>();
    AppSettings::sharedInstance().setShowFinder(false);
}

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
    PropertyList::writeFile(path, records, PropertyList::Format::Xml);
    auto list = std::make_unique<MenuItemArray>(path);
    if (names(*list) != itemNames)
        qWarning() << "the list read back differs:" << names(*list);
    return list;
}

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
    QTest::newRow("to the end") << 0ll << 4ll << true << QStringList { "B", "C", "D", "E", "A" };
    QTest::newRow("onto its own place") << 2ll << 2ll << true << abcde;
    QTest::newRow("from past the end") << 5ll << 0ll << false << abcde;
    QTest::newRow("to past the end") << 0ll << 5ll << false << abcde;
    QTest::newRow("negative") << -1ll << 0ll << false << abcde;
    QTest::newRow("not found") << 1ll << std::numeric_limits<qint64>::max() << false << abcde;
}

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

QTEST_MAIN(tst_RingDropPolicy)
#include "tst_ringdroppolicy.moc"
