#pragma once

#include "foundation/PropertyList.h"
#include "items/MenuItemArray.h"

#include <QTest>
#include <QVariantList>
#include <QVariantMap>

// Item records as the list file holds them, for the controller tests to write before a ring
// shows and to read back after it changed the list. Bookmarks are the fake platform's.
namespace ItemRecords {

inline QVariantMap core(const QString& name)
{
    return { { "class", "CoreMenuItem" }, { "name", name } };
}

inline QVariantMap app(const QString& name, const QString& path)
{
    return { { "class", "AppMenuItem" }, { "name", name },
        { "bookmarkData", QByteArray("fake-bookmark:" + path.toUtf8()) } };
}

inline QVariantMap file(const QString& path)
{
    return { { "class", "FileMenuItem" }, { "name", path.section('/', -1) },
        { "bookmarkData", QByteArray("fake-bookmark:" + path.toUtf8()) } };
}

inline QVariantMap link(const QString& name)
{
    return { { "class", "LinkMenuItem" }, { "name", name }, { "imageKey", "" },
        { "url", "https://" + name.toLower() + ".example/" } };
}

inline QVariantMap collection(const QString& name, const QVariantList& members)
{
    return { { "class", "CollectionMenuItem" }, { "name", name }, { "subitems", members } };
}

inline void writeList(const QVariantList& records)
{
    QVERIFY(PropertyList::writeFile(MenuItemArray().filePath(), records));
}

inline QVariantList storedList()
{
    return PropertyList::readFile(MenuItemArray().filePath()).value_or(QVariant()).toList();
}

} // namespace ItemRecords
