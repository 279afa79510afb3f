#pragma once

#include <QString>

// The keys of a desktop entry's [Desktop Entry] group that menus and window matching use,
// with string values unescaped and Name and Icon in the user's language.
struct DesktopEntry
{
    QString id; // the desktop-file id, "kde-konsole.desktop"; empty outside the data directories
    QString path; // absolute
    QString type;
    QString name;
    QString iconName; // a theme name or an absolute path; empty when the entry names none
    QString exec;
    QString tryExec;
    QString startupWmClass;
    bool hidden = false;
    bool noDisplay = false;

    bool isApplication() const { return type == QLatin1String("Application"); }

    bool operator==(const DesktopEntry&) const = default;
};
