#pragma once

#include "import/ApplicationMatcher.h"
#include "import/ImportedEntry.h"
#include "items/MenuItem.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>

class MenuPath;

// Turns imported entries into items. A command that an installed application's entry runs
// becomes that application; any other command a shell-script item holding it, which runs
// only when the user clicks it. Links stay links, existing paths become file, folder or
// application items, collections collections (an empty one is left out). Links and scripts
// take the image of their icon name through the icon theme. Whatever cannot stand on the ring
// is added to leftOut.
class ImportedItems
{
    Q_DECLARE_TR_FUNCTIONS(ImportedItems)
public:
    explicit ImportedItems(ApplicationMatcher applications);

    // Null when the entry was left out.
    MenuItemPtr itemFor(const ImportedEntry& entry, const MenuPath& where, QStringList* leftOut);

    // The icon as an image: a theme name, an absolute path or a data URI. Null for none.
    static QImage imageForIcon(const QString& iconName);

private:
    MenuItemPtr collectionFor(
        const ImportedEntry& entry, const MenuPath& where, QStringList* leftOut);
    MenuItemPtr commandItemFor(const ImportedEntry& entry);

    ApplicationMatcher m_applications;
};
