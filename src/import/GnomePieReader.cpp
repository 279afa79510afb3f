#include "import/GnomePieReader.h"

#include "foundation/StoredFileReader.h"
#include "import/MenuPath.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

constexpr qint64 kBookmarksCap = 1024 * 1024;

struct Slice
{
    bool isGroup = false;
    QString type;
    QString name;
    QString icon;
    QString command;
};

struct Pie
{
    QString id;
    QString name;
    QString icon;
    QList<Slice> slices;
};

// Gnome-Pie hands an application slice's command to GLib as a desktop entry's Exec: the field
// codes stand for files and URLs it never passes, so a script runs the rest.
QString withoutFieldCodes(const QString& command)
{
    QStringList words;
    for (const QString& word : command.split(u' ', Qt::SkipEmptyParts)) {
        if (!(word.size() == 2 && word.startsWith(u'%')))
            words.append(word);
    }
    return words.join(u' ');
}

ImportedEntry entryForUri(const QString& name, const QString& icon, const QString& uri)
{
    const QUrl url(uri);
    if (url.isLocalFile())
        return { ImportedEntry::Kind::File, name, icon, url.toLocalFile(), {} };
    if (uri.startsWith(u'/'))
        return { ImportedEntry::Kind::File, name, icon, uri, {} };
    return { ImportedEntry::Kind::Link, name, icon, uri, {} };
}

class Conversion
{
public:
    Conversion(const QList<Pie>& pies, const QString& bookmarksFile, QStringList* leftOut)
        : m_bookmarksFile(bookmarksFile)
        , m_leftOut(leftOut)
    {
        for (const Pie& pie : pies)
            m_pies.insert(pie.id, &pie);
    }

    ImportedEntry collectionFor(const Pie& pie, const MenuPath& where)
    {
        ImportedEntry collection { ImportedEntry::Kind::Collection, pie.name, pie.icon, {}, {} };
        const MenuPath inside = where.inside(pie.name);
        for (const Slice& slice : pie.slices) {
            if (slice.isGroup)
                addGroup(slice, inside, &collection.children);
            else
                addSlice(slice, inside, &collection.children);
        }
        return collection;
    }

private:
    void addSlice(const Slice& slice, const MenuPath& where, QList<ImportedEntry>* into)
    {
        if (slice.type == u"app") {
            into->append({ ImportedEntry::Kind::Command, slice.name, slice.icon,
                withoutFieldCodes(slice.command), {} });
        } else if (slice.type == u"uri") {
            into->append(entryForUri(slice.name, slice.icon, slice.command));
        } else if (slice.type == u"key") {
            m_leftOut->append(where.line(slice.name, GnomePieReader::tr("a key stroke")));
        } else if (slice.type == u"pie") {
            // Every pie is a collection of its own, and collections hold no collections.
            const Pie* pie = m_pies.value(slice.command);
            m_leftOut->append(where.line(slice.name,
                pie ? GnomePieReader::tr("it opens the pie “%1”, a collection of its own")
                          .arg(pie->name)
                    : GnomePieReader::tr("the pie it opens is not in the file")));
        } else {
            m_leftOut->append(where.line(
                slice.name, GnomePieReader::tr("a slice of the kind “%1”").arg(slice.type)));
        }
    }

    void addGroup(const Slice& group, const MenuPath& where, QList<ImportedEntry>* into)
    {
        if (group.type == u"bookmarks") {
            into->append({ ImportedEntry::Kind::File, GnomePieReader::tr("Home"),
                QStringLiteral("user-home"), QDir::homePath(), {} });
            into->append(bookmarks());
            return;
        }
        m_leftOut->append(where.line(
            groupName(group.type), GnomePieReader::tr("a list Gnome-Pie fills as it runs")));
    }

    static QString groupName(const QString& type)
    {
        if (type == u"devices")
            return GnomePieReader::tr("Devices");
        if (type == u"menu")
            return GnomePieReader::tr("Main Menu");
        if (type == u"session")
            return GnomePieReader::tr("Session");
        if (type == u"window_list" || type == u"workspace_window_list")
            return GnomePieReader::tr("Window List");
        if (type == u"clipboard")
            return GnomePieReader::tr("Clipboard");
        return type;
    }

    // Each line of the GTK bookmarks file is a URI, then optionally a space and a label.
    QList<ImportedEntry> bookmarks() const
    {
        QList<ImportedEntry> entries;
        const QByteArray bytes = StoredFileReader::read(m_bookmarksFile, kBookmarksCap).bytes;
        for (const QByteArray& raw : bytes.split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty())
                continue;
            const qsizetype space = line.indexOf(u' ');
            const QString uri = space < 0 ? line : line.left(space);
            QString label = space < 0 ? QString() : line.mid(space + 1).trimmed();
            const QUrl url(uri);
            if (label.isEmpty())
                label = url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : uri;
            entries.append(entryForUri(label, QString(), uri));
        }
        return entries;
    }

    QHash<QString, const Pie*> m_pies;
    QString m_bookmarksFile;
    QStringList* m_leftOut;
};

} // namespace

QString GnomePieReader::gtkBookmarksFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/gtk-3.0/bookmarks");
}

ImportedMenus GnomePieReader::read(const QByteArray& xml, const QString& bookmarksFile)
{
    ImportedMenus result;
    result.format = QStringLiteral("Gnome-Pie");
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || reader.name() != u"pies") {
        result.error = reader.hasError() ? tr("it is not well-formed XML (line %1: %2)")
                                               .arg(reader.lineNumber())
                                               .arg(reader.errorString())
                                         : tr("it holds no Gnome-Pie pies");
        return result;
    }
    QList<Pie> pies;
    while (reader.readNextStartElement()) {
        if (reader.name() != u"pie") {
            reader.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        Pie pie { attributes.value(QLatin1String("id")).toString(),
            attributes.value(QLatin1String("name")).toString(),
            attributes.value(QLatin1String("icon")).toString(), {} };
        while (reader.readNextStartElement()) {
            const QXmlStreamAttributes slice = reader.attributes();
            if (reader.name() == u"slice" || reader.name() == u"group")
                pie.slices.append(
                    { reader.name() == u"group", slice.value(QLatin1String("type")).toString(),
                        slice.value(QLatin1String("name")).toString(),
                        slice.value(QLatin1String("icon")).toString(),
                        slice.value(QLatin1String("command")).toString() });
            reader.skipCurrentElement();
        }
        pies.append(pie);
    }
    if (reader.hasError()) {
        result.error = tr("it is not well-formed XML (line %1: %2)")
                           .arg(reader.lineNumber())
                           .arg(reader.errorString());
        return result;
    }
    Conversion conversion(pies, bookmarksFile, &result.leftOut);
    for (const Pie& pie : pies)
        result.menus.append(conversion.collectionFor(pie, MenuPath()));
    return result;
}
