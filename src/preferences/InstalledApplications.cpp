/*
 * Reduces the desktop entries of the given directories to the visible, named applications and
 * sorts them for display.
 */
#include "preferences/InstalledApplications.h"

#include "foundation/DesktopEntryDirectories.h"
#include "foundation/DesktopEntryReader.h"

#include <QCollator>

#include <algorithm>

QList<InstalledApplication> InstalledApplications::list(
    const QStringList& applicationDirectories, const QString& locale)
{
    QList<InstalledApplication> result;
    const QList<DesktopEntry> entries = DesktopEntryDirectories::entries(
        applicationDirectories, DesktopEntryReader::localeKeys(locale));
    for (const DesktopEntry& entry : entries) {
        if (entry.isApplication() && !entry.hidden && !entry.noDisplay && !entry.name.isEmpty())
            result.append({ entry.id, entry.path, entry.name, entry.iconName });
    }
    // Compares by language rules and ignores case, so "atom" comes before "Blender", which plain
    // character codes would put first.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so applications with equal names keep the order in which their entries were read.
    std::stable_sort(result.begin(), result.end(),
        [&collator](const InstalledApplication& a, const InstalledApplication& b) {
            return collator.compare(a.name, b.name) < 0;
        });
    return result;
}

QList<InstalledApplication> InstalledApplications::list()
{
    return list(
        DesktopEntryDirectories::applicationDirectories(), DesktopEntryReader::messagesLocale());
}
