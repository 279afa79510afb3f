#include "import/ListExport.h"

#include "foundation/PropertyList.h"
#include "items/MenuItemArray.h"

#include <QFileInfo>

bool ListExport::write(const QString& listFile, const QString& target, QString* error)
{
    if (!QFileInfo::exists(listFile))
        MenuItemArray seeded(listFile);
    QString reason;
    const std::optional<QVariant> list = PropertyList::readFile(listFile, &reason);
    if (!list || list->typeId() != QMetaType::QVariantList) {
        *error = tr("the list of items cannot be read: %1")
                     .arg(reason.isEmpty() ? tr("it is not a list") : reason);
        return false;
    }
    if (QFileInfo(target).isDir()) {
        *error = tr("%1 is a folder").arg(target);
        return false;
    }
    if (!PropertyList::writeFile(target, *list, PropertyList::Format::Xml, &reason)) {
        *error = tr("%1 cannot be written: %2").arg(target, reason);
        return false;
    }
    return true;
}
