#pragma once

#include "foundation/DesktopEntry.h"

#include <QList>
#include <QString>

// Finds the desktop entry that starts a command line another launcher kept: the same program
// (found through PATH when named without a path) with the same arguments, the field codes of
// the entry's Exec not counted. "/usr/bin/gimp" and "gimp %U" match; "gimp --new" does not.
class ApplicationMatcher
{
public:
    explicit ApplicationMatcher(QList<DesktopEntry> entries);
    // The applications installed for this user, as menus list them.
    static ApplicationMatcher forThisDesktop();

    // The entry's path, or empty when no shown application runs exactly this command.
    QString entryPathFor(const QString& commandLine) const;

private:
    QList<DesktopEntry> m_entries;
};
