#pragma once

#include "import/ImportedMenus.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class ImportedItems;
class MenuItemArray;

// Brings another launcher's menus into the ring: Gnome-Pie's pies.conf or Kando's menus.json,
// or a list another Orvex exported, told apart by their content. Each menu is added as a collection
// after the items already there, which are left as they are; collections hold no collections, so a
// submenu becomes a collection of its own right after its menu's, named by its path ("Main ›
// Tools").
class MenuImport
{
    Q_DECLARE_TR_FUNCTIONS(MenuImport)
public:
    // Read, not yet added: error set for a file that is missing, too large, malformed or of
    // neither format.
    static ImportedMenus readFile(const QString& path);

    // Adds the collections to the end of list and persists it; answers their names. What
    // could not become an item is added to menus.leftOut.
    static QStringList appendTo(MenuItemArray& list, ImportedMenus& menus, ImportedItems& items);

    // Each menu and, after it, each of its submenus as a collection without nested ones.
    static QList<ImportedEntry> flattened(const QList<ImportedEntry>& menus);

    // What the user is told: what was added and, line by line, what was not.
    static QString summary(
        const QString& path, const QStringList& added, const QStringList& leftOut);
    // Why nothing was imported from path.
    static QString failure(const QString& path, const QString& error);

private:
    // An exported list's items come as they are, but for those not on this computer or on the
    // ring already.
    static void appendRecords(MenuItemArray& list, ImportedMenus& menus, QStringList* added);
    static ImportedMenus readOrvexList(const QByteArray& bytes);
};
