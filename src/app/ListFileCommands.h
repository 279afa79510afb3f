#pragma once

#include <QString>

// orvex --import FILE and --export FILE. Both work on the list file itself, written atomically,
// whether or not an orvex runs: a running one reads the changed file before it shows the ring
// again. They need the platform services installed (items resolve desktop entries and
// bookmarks) and print what they did.
class ListFileCommands
{
public:
    // Adds the file's menus as collections and prints the summary; 1, with nothing changed,
    // for a file that cannot be read as either format.
    static int importMenus(const QString& path);
    // 1 when the list cannot be read or the file not written.
    static int exportList(const QString& path);
};
