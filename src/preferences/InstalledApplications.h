#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One application the desktop offers in its menus: a desktop entry of type Application.
struct InstalledApplication
{
    QString id; // the desktop-file id, "org.example.Editor.desktop"
    QString path;
    QString name; // Name in the user's language where the entry has it
    QString iconName; // a theme name or an absolute path; empty when the entry names none

    bool operator==(const InstalledApplication&) const = default;
};

// The applications installed for the user, read from the desktop entries of every XDG data
// directory as application menus read them: an id found in a directory of higher precedence
// hides the same id further down, and entries marked Hidden or NoDisplay are left out (also
// when they hide a lower one). Sorted by name.
class InstalledApplications
{
public:
    // applicationDirectories in precedence order, "$XDG_DATA_HOME/applications" first;
    // locale as in LC_MESSAGES ("de_CH.UTF-8@euro"), "C" for none.
    static QList<InstalledApplication> list(
        const QStringList& applicationDirectories, const QString& locale);
    // The user's: the XDG directories and the messages locale of the environment.
    static QList<InstalledApplication> list();
};
