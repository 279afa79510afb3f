#include "import/KandoReader.h"

#include "import/MenuPath.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {

// Kando's own icon fonts and emoji are nothing an icon theme knows; embedded images and
// plain names (of any theme) are worth a look.
QString iconOf(const QJsonObject& item)
{
    const QString theme = item.value(u"iconTheme").toString();
    const QString icon = item.value(u"icon").toString();
    if (theme == u"emoji")
        return {};
    return icon;
}

QString nameOf(const QJsonObject& item)
{
    const QString name = item.value(u"name").toString();
    return name.isEmpty() ? KandoReader::tr("Untitled") : name;
}

QString expandedPath(const QString& path)
{
    if (path == u"~" || path.startsWith(u"~/"))
        return QDir::homePath() + path.mid(1);
    return path;
}

} // namespace

ImportedEntry KandoReader::collectionFor(
    const QJsonObject& item, const MenuPath& where, QStringList* leftOut)
{
    ImportedEntry collection { ImportedEntry::Kind::Collection, nameOf(item), iconOf(item), {},
        {} };
    const MenuPath inside = where.inside(collection.name);
    for (const QJsonValue child : item.value(u"children").toArray())
        addItem(child.toObject(), inside, &collection.children, leftOut);
    return collection;
}

void KandoReader::addItem(const QJsonObject& item, const MenuPath& where,
    QList<ImportedEntry>* into, QStringList* leftOut)
{
    const QString type = item.value(u"type").toString(QStringLiteral("submenu"));
    const QJsonObject data = item.value(u"data").toObject();
    const QString name = nameOf(item);
    const QString icon = iconOf(item);
    if (type == u"submenu") {
        into->append(collectionFor(item, where, leftOut));
    } else if (type == u"command") {
        const QString command = data.value(u"command").toString().trimmed();
        if (command.isEmpty())
            leftOut->append(where.line(name, tr("a command item without a command")));
        else
            into->append({ ImportedEntry::Kind::Command, name, icon, command, {} });
    } else if (type == u"uri") {
        const QString uri = data.value(u"uri").toString().trimmed();
        const QUrl url(uri);
        if (uri.isEmpty())
            leftOut->append(where.line(name, tr("a link without a URI")));
        else if (url.isLocalFile())
            into->append({ ImportedEntry::Kind::File, name, icon, url.toLocalFile(), {} });
        else
            into->append({ ImportedEntry::Kind::Link, name, icon, uri, {} });
    } else if (type == u"file") {
        const QString path = expandedPath(data.value(u"path").toString().trimmed());
        if (path.isEmpty())
            leftOut->append(where.line(name, tr("a file item without a path")));
        else
            into->append({ ImportedEntry::Kind::File, name, icon, path, {} });
    } else if (type == u"hotkey") {
        leftOut->append(where.line(name, tr("a simulated hotkey")));
    } else if (type == u"macro") {
        leftOut->append(where.line(name, tr("a key macro")));
    } else if (type == u"text") {
        leftOut->append(where.line(name, tr("a text to type")));
    } else if (type == u"redirect") {
        leftOut->append(where.line(name, tr("a redirect to another Kando menu")));
    } else {
        leftOut->append(where.line(name, tr("an item of the kind “%1”").arg(type)));
    }
}

ImportedMenus KandoReader::read(const QByteArray& json)
{
    ImportedMenus result;
    result.format = QStringLiteral("Kando");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        result.error = tr("it is not valid JSON (%1 at character %2)")
                           .arg(error.errorString())
                           .arg(error.offset);
        return result;
    }
    const QJsonValue menus = document.object().value(u"menus");
    if (!document.isObject() || !menus.isArray()) {
        result.error = tr("it holds no Kando menus");
        return result;
    }
    for (const QJsonValue value : menus.toArray()) {
        const QJsonObject menu = value.toObject();
        QJsonValue root = menu.value(u"root");
        if (root.isUndefined())
            root = menu.value(u"nodes");
        if (root.isArray()) {
            // Early files listed the top items themselves.
            QJsonObject wrapper;
            wrapper.insert(QStringLiteral("name"), menu.value(u"name"));
            wrapper.insert(QStringLiteral("children"), root);
            root = wrapper;
        }
        if (!root.isObject()) {
            result.leftOut.append(
                MenuPath().line(menu.value(u"shortcut").toString(), tr("a menu without items")));
            continue;
        }
        result.menus.append(collectionFor(root.toObject(), MenuPath(), &result.leftOut));
    }
    return result;
}
