#include "import/MenuImport.h"

#include "foundation/PropertyList.h"
#include "foundation/StoredFileReader.h"
#include "import/GnomePieReader.h"
#include "import/ImportedItems.h"
#include "import/KandoReader.h"
#include "import/MenuPath.h"
#include "items/MenuItemArray.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

constexpr qint64 kMenuFileCap = 16 * 1024 * 1024;

char firstSignificantByte(const QByteArray& bytes)
{
    for (const char c : bytes) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return c;
    }
    return 0;
}

} // namespace

ImportedMenus MenuImport::readOrvexList(const QByteArray& bytes)
{
    ImportedMenus list;
    list.format = QStringLiteral("Orvex");
    const std::optional<QVariant> value = PropertyList::fromData(bytes);
    if (!value || value->typeId() != QMetaType::QVariantList) {
        list.error = tr("it is a property list but not a list of Orvex items");
        return list;
    }
    for (const QVariant& record : value->toList()) {
        if (record.typeId() == QMetaType::QVariantMap)
            list.records.append(record);
    }
    return list;
}

void MenuImport::appendRecords(MenuItemArray& list, ImportedMenus& menus, QStringList* added)
{
    for (const QVariant& value : std::as_const(menus.records)) {
        const QVariantMap record = value.toMap();
        const QString name = record.value(QStringLiteral("name")).toString();
        MenuItemPtr item = MenuItem::withDictionaryRepresentation(record);
        if (!item || !item->isAvailable()) {
            menus.leftOut.append(MenuPath().line(name, tr("it is not on this computer")));
            continue;
        }
        const bool there = std::any_of(list.begin(), list.end(),
            [&](const MenuItemPtr& kept) { return kept->identity() == item->identity(); });
        if (there) {
            menus.leftOut.append(MenuPath().line(name, tr("it is on the ring already")));
            continue;
        }
        added->append(item->name());
        list.insertObject(std::move(item), list.count());
    }
}

ImportedMenus MenuImport::readFile(const QString& path)
{
    const StoredFileReader::Result file = StoredFileReader::read(path, kMenuFileCap);
    ImportedMenus unread;
    switch (file.state) {
    case StoredFileReader::State::Missing:
        unread.error = tr("there is no such file");
        return unread;
    case StoredFileReader::State::Refused:
    case StoredFileReader::State::Failed:
        unread.error = file.error;
        return unread;
    case StoredFileReader::State::Read:
        break;
    }
    QByteArray bytes = file.bytes;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (bytes.startsWith("bplist") || bytes.left(512).contains("<plist"))
        return readOrvexList(bytes);
    switch (firstSignificantByte(bytes)) {
    case '<':
        return GnomePieReader::read(bytes, GnomePieReader::gtkBookmarksFile());
    case '{':
        return KandoReader::read(bytes);
    default:
        unread.error = tr("it is neither Gnome-Pie’s pies.conf, Kando’s menus.json nor a list "
                          "Orvex exported");
        return unread;
    }
}

QList<ImportedEntry> MenuImport::flattened(const QList<ImportedEntry>& menus)
{
    QList<ImportedEntry> collections;
    const std::function<void(const ImportedEntry&, const QString&)> add
        = [&](const ImportedEntry& menu, const QString& name) {
              ImportedEntry collection = menu;
              collection.name = name;
              collection.children.clear();
              QList<ImportedEntry> submenus;
              for (const ImportedEntry& child : menu.children)
                  (child.kind == ImportedEntry::Kind::Collection ? submenus : collection.children)
                      .append(child);
              collections.append(collection);
              for (const ImportedEntry& submenu : submenus)
                  add(submenu, name + QStringLiteral(" › ") + submenu.name);
          };
    for (const ImportedEntry& menu : menus)
        add(menu, menu.name);
    return collections;
}

QStringList MenuImport::appendTo(MenuItemArray& list, ImportedMenus& menus, ImportedItems& items)
{
    QStringList added;
    for (const ImportedEntry& menu : flattened(menus.menus)) {
        MenuItemPtr collection = items.itemFor(menu, MenuPath(), &menus.leftOut);
        if (!collection)
            continue;
        added.append(collection->name());
        list.insertObject(std::move(collection), list.count());
    }
    appendRecords(list, menus, &added);
    if (!added.isEmpty())
        list.persist();
    return added;
}

QString MenuImport::summary(
    const QString& path, const QStringList& added, const QStringList& leftOut)
{
    const QString file = QFileInfo(path).fileName();
    QStringList lines;
    if (added.isEmpty())
        lines.append(tr("Nothing from %1 could be added to the ring.").arg(file));
    else
        lines.append(tr("Added from %1 to the end of the ring: %2.")
                         .arg(file, added.join(QStringLiteral(", "))));
    if (!leftOut.isEmpty()) {
        lines.append(tr("Not imported:"));
        for (const QString& line : leftOut)
            lines.append(QStringLiteral("  ") + line);
    }
    return lines.join(u'\n');
}

QString MenuImport::failure(const QString& path, const QString& error)
{
    return tr("Nothing was imported from %1: %2.").arg(QFileInfo(path).fileName(), error);
}
