#pragma once

#include <QList>
#include <QString>

// One entry of a folder as the folder browser lists it. A package is a directory that is
// opened, not entered: an application directory (".app") or an AppDir.
struct DirectoryEntry
{
    QString path;
    QString name;
    bool isDirectory = false;
    bool isPackage = false;

    bool entersOnClick() const { return isDirectory && !isPackage; }
    bool operator==(const DirectoryEntry&) const = default;
};

using DirectoryEntries = QList<DirectoryEntry>;
