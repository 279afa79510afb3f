#pragma once

#include "foundation/DesktopEntry.h"

#include <QStringList>

#include <optional>

// Reads one desktop entry file. Only the [Desktop Entry] group is read (actions and other
// groups are not), the first of repeated keys counts, and a file without that group, or one
// that cannot be read, gives no entry. The id is left to the caller, who knows the directory.
class DesktopEntryReader
{
public:
    // localeKeys as localeKeys() gives them, most specific first.
    static std::optional<DesktopEntry> read(const QString& path, const QStringList& localeKeys);

    // The keys a localized value is looked up by, most specific first: for "sr_YU@Latn",
    // "sr_YU@Latn", "sr_YU", "sr@Latn", "sr". None for "C" and "POSIX".
    static QStringList localeKeys(const QString& locale);
    // The environment's messages locale (LC_ALL, LC_MESSAGES, LANG), "C" for none.
    static QString messagesLocale();

    // Exec split into its arguments as the desktop-entry quoting rules have it.
    static QStringList arguments(const QString& exec);
    // The program Exec runs, without path, past "env" and its assignments:
    // "env FOO=1 /usr/bin/foo %U" gives "foo".
    static QString executableOf(const QString& exec);
};
