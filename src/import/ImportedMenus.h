#pragma once

#include "import/ImportedEntry.h"

#include <QString>
#include <QStringList>

// What a menu file held: each menu becomes a collection at the end of the ring. leftOut names
// every entry that has no item kind here, so that nothing is lost without the user being told.
// A file that cannot be read as its format leaves error set and nothing else.
struct ImportedMenus
{
    QString format; // "Gnome-Pie", "Kando"
    QList<ImportedEntry> menus;
    QStringList leftOut;
    QString error;

    bool failed() const { return !error.isEmpty(); }
};
