#include "import/ImportedItems.h"

#include "import/MenuPath.h"
#include "items/AppMenuItem.h"
#include "items/CollectionMenuItem.h"
#include "items/DroppedItems.h"
#include "items/LinkMenuItem.h"
#include "items/ShellScriptMenuItem.h"

#include <QFileInfo>
#include <QIcon>

namespace {

constexpr int kIconSize = 256;
constexpr qsizetype kMaxDataUri = 4 * 1024 * 1024;

} // namespace

ImportedItems::ImportedItems(ApplicationMatcher applications)
    : m_applications(std::move(applications))
{ }

QImage ImportedItems::imageForIcon(const QString& iconName)
{
    if (iconName.isEmpty())
        return {};
    if (iconName.startsWith(u"data:image/") && iconName.size() <= kMaxDataUri) {
        const qsizetype comma = iconName.indexOf(u',');
        if (comma < 0 || !iconName.left(comma).endsWith(u";base64"))
            return {};
        return QImage::fromData(QByteArray::fromBase64(iconName.mid(comma + 1).toLatin1()));
    }
    if (iconName.startsWith(u'/'))
        return QImage(iconName);
    const QIcon icon = QIcon::fromTheme(iconName);
    return icon.isNull() ? QImage() : icon.pixmap(kIconSize, kIconSize).toImage();
}

MenuItemPtr ImportedItems::itemFor(
    const ImportedEntry& entry, const MenuPath& where, QStringList* leftOut)
{
    switch (entry.kind) {
    case ImportedEntry::Kind::Collection:
        return collectionFor(entry, where, leftOut);
    case ImportedEntry::Kind::Command:
        return commandItemFor(entry);
    case ImportedEntry::Kind::Link: {
        auto link = std::make_shared<LinkMenuItem>(entry.value);
        if (!entry.name.isEmpty())
            link->rename(entry.name);
        if (const QImage image = imageForIcon(entry.iconName); !image.isNull())
            link->setImage(image);
        return link;
    }
    case ImportedEntry::Kind::File:
        if (!QFileInfo::exists(entry.value)) {
            leftOut->append(
                where.line(entry.name, tr("%1 is not on this computer").arg(entry.value)));
            return {};
        }
        return DroppedItems::itemForPath(entry.value);
    }
    return {};
}

MenuItemPtr ImportedItems::collectionFor(
    const ImportedEntry& entry, const MenuPath& where, QStringList* leftOut)
{
    auto collection = std::make_shared<CollectionMenuItem>(entry.name);
    const MenuPath inside = where.inside(entry.name);
    for (const ImportedEntry& child : entry.children) {
        if (MenuItemPtr item = itemFor(child, inside, leftOut))
            collection->addSubitem(std::move(item));
    }
    if (collection->subitems().isEmpty()) {
        leftOut->append(where.line(entry.name, tr("nothing in it could be imported")));
        return {};
    }
    return collection;
}

MenuItemPtr ImportedItems::commandItemFor(const ImportedEntry& entry)
{
    const QString application = m_applications.entryPathFor(entry.value);
    if (!application.isEmpty())
        return std::make_shared<AppMenuItem>(application);
    // Imported text is shown, never run: it waits in the script for the user's click.
    auto script = std::make_shared<ShellScriptMenuItem>(entry.name);
    script->setScript(QStringLiteral("#!/bin/sh\n") + entry.value + u'\n');
    if (const QImage image = imageForIcon(entry.iconName); !image.isNull())
        script->setImage(image);
    return script;
}
