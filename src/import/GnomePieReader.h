#pragma once

#include "import/ImportedMenus.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// Reads Gnome-Pie's pies.conf: <pies> holding <pie name id icon hotkey> elements, each with
// <slice type name icon command> and dynamic <group type> children. Application slices become
// commands (without the desktop-entry field codes Gnome-Pie allows), URI slices links or files;
// a slice of type "pie" names another pie by id, which is a menu of its own here and is noted
// with what is left out, like key-stroke slices. The "bookmarks" group becomes the home
// folder and the GTK bookmarks in bookmarksFile; the other groups, which Gnome-Pie fills as it
// runs, are left out by name.
class GnomePieReader
{
    Q_DECLARE_TR_FUNCTIONS(GnomePieReader)
public:
    static ImportedMenus read(const QByteArray& xml, const QString& bookmarksFile);
    // Where GTK keeps the file manager's bookmarks: $XDG_CONFIG_HOME/gtk-3.0/bookmarks.
    static QString gtkBookmarksFile();
};
