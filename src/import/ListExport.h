#pragma once

#include <QCoreApplication>
#include <QString>

// Writes the user's item list as an XML property list another Orvex reads as its own list
// (menuItems.plist): every record, hidden ones included, as stored.
class ListExport
{
    Q_DECLARE_TR_FUNCTIONS(ListExport)
public:
    // listFile: the list to export; a missing one is first made as a fresh Orvex makes it.
    // False with *error set when the list cannot be read or the target not written.
    static bool write(const QString& listFile, const QString& target, QString* error);
};
