// Feeds arbitrary bytes as the item list file: a property list whose records go through the
// item factory. Besides crashes it checks that what an item stores reads back as the same
// record, so a damaged record never turns into a different one once it is saved.
#include "FakePlatform.h"
#include "foundation/PropertyList.h"
#include "items/MenuItem.h"
#include "platform/linux/FileBookmarks.h"

#include <QApplication>
#include <QLoggingCategory>

#include <cstdlib>

namespace {
bool quietOffscreen()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return qputenv("QT_QPA_PLATFORM", "offscreen");
}

struct Environment
{
    Environment()
    {
        // Bookmark data comes from the file too: read it as the program does.
        Bookmarks::setInstance(&bookmarks);
    }
    bool quiet = quietOffscreen();
    int argc = 1;
    char name[5] = "fuzz";
    char* argv[2] = { name, nullptr };
    QApplication app { argc, argv };
    FakePlatform platform;
    FileBookmarks bookmarks;
};

void check(const MenuItemPtr& item, int depth)
{
    item->identity();
    item->name();
    item->canEdit();
    item->canHoldSubitems();
    const std::optional<QVariantMap> stored = item->dictionaryRepresentation();
    if (stored) {
        const MenuItemPtr again = MenuItem::withDictionaryRepresentation(*stored);
        if (!again || again->dictionaryRepresentation() != stored)
            std::abort();
    }
    if (depth < 16) {
        for (const MenuItemPtr& member : item->subitems())
            check(member, depth + 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Environment environment;
    const std::optional<QVariant> list = PropertyList::fromData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!list)
        return 0;
    const QVariantList records
        = list->typeId() == QMetaType::QVariantList ? list->toList() : QVariantList { *list };
    for (const QVariant& record : records) {
        if (record.typeId() != QMetaType::QVariantMap)
            continue;
        if (const MenuItemPtr item = MenuItem::withDictionaryRepresentation(record.toMap()))
            check(item, 0);
    }
    return 0;
}
