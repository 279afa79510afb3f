#pragma once

#include <QList>
#include <QString>

// One entry read from another launcher's menu file, before it becomes an item: what it does,
// what it is called and the icon it names. A command is a shell command line, a link any URI,
// a file an absolute path; a collection holds further entries.
struct ImportedEntry
{
    enum class Kind { Command, Link, File, Collection };

    Kind kind = Kind::Collection;
    QString name;
    // An icon theme name, an absolute path or a "data:image/..." URI; empty for none.
    QString iconName;
    QString value;
    QList<ImportedEntry> children;
};
