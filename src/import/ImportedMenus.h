#pragma once

#include "import/ImportedEntry.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// What a menu file held: each menu becomes a collection at the end of the ring. leftOut names
// every entry that has no item kind here, so that nothing is lost without the user being told.
// A file that cannot be read as its format leaves error set and nothing else.
struct ImportedMenus
{
    QString format; // "Gnome-Pie", "Kando", "Orvex"
    QList<ImportedEntry> menus;
    // The records of a list another Orvex exported, added as they are.
    QVariantList records;
    QStringList leftOut;
    QString error;

    bool failed() const { return !error.isEmpty(); }
};
