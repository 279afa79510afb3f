#pragma once

#include "import/ImportedMenus.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonObject>

class MenuPath;

// Reads Kando's menus.json: "menus", each with its item tree under "root" (under "nodes" in
// files of early versions). Items default to "submenu" (with "children"); "command", "uri"
// and "file" items keep their value under "data" ("command", "uri", "path"). Simulated
// hotkeys and macros, typed text, redirects to other menus and the settings button have no
// item kind here and are left out by name.
class KandoReader
{
    Q_DECLARE_TR_FUNCTIONS(KandoReader)
public:
    static ImportedMenus read(const QByteArray& json);

private:
    static void addItem(const QJsonObject& item, const MenuPath& where, QList<ImportedEntry>* into,
        QStringList* leftOut);
    static ImportedEntry collectionFor(
        const QJsonObject& item, const MenuPath& where, QStringList* leftOut);
};
