#include "app/ListFileCommands.h"

#include "foundation/Log.h"
#include "import/ImportedItems.h"
#include "import/ListExport.h"
#include "import/MenuImport.h"
#include "items/MenuItemArray.h"

#include <cstdio>

int ListFileCommands::importMenus(const QString& path)
{
    ImportedMenus menus = MenuImport::readFile(path);
    if (menus.failed()) {
        std::fprintf(stderr, "orvex: %s\n", qPrintable(MenuImport::failure(path, menus.error)));
        return 1;
    }
    MenuItemArray list;
    ImportedItems items(ApplicationMatcher::forThisDesktop());
    const QStringList added = MenuImport::appendTo(list, menus, items);
    ORVEX_LOG() << "imported" << added.size() << "collections from" << menus.format << "menus";
    std::printf("%s\n", qPrintable(MenuImport::summary(path, added, menus.leftOut)));
    return 0;
}

int ListFileCommands::exportList(const QString& path)
{
    QString error;
    if (!ListExport::write(MenuItemArray::standardFilePath(), path, &error)) {
        std::fprintf(stderr, "orvex: nothing was exported: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("orvex: the ring's items are written to %s\n", qPrintable(path));
    return 0;
}
