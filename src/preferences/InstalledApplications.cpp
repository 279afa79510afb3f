#include "preferences/InstalledApplications.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString kGroup = QStringLiteral("[Desktop Entry]");

// The escapes of desktop-entry string values: \s \n \t \r \\.
QString unescaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value.at(++i).unicode()) {
        case 's':
            out += u' ';
            break;
        case 'n':
            out += u'\n';
            break;
        case 't':
            out += u'\t';
            break;
        case 'r':
            out += u'\r';
            break;
        default:
            out += value.at(i);
            break;
        }
    }
    return out;
}

// The keys of the [Desktop Entry] group; later groups (actions) are not read.
QHash<QString, QString> readEntryGroup(const QString& path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (inGroup)
                break;
            inGroup = line == kGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!keys.contains(key)) // the first of duplicate keys counts
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return keys;
}

bool isTrue(const QHash<QString, QString>& keys, const QString& key)
{
    return keys.value(key) == QLatin1String("true");
}

QString localized(
    const QHash<QString, QString>& keys, const QString& key, const QStringList& localeKeys)
{
    for (const QString& locale : localeKeys) {
        const auto value = keys.constFind(key + u'[' + locale + u']');
        if (value != keys.constEnd() && !value->isEmpty())
            return unescaped(*value);
    }
    return unescaped(keys.value(key));
}

QString messagesLocale()
{
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("C");
}

} // namespace

QStringList InstalledApplications::localeKeys(const QString& locale)
{
    // lang_COUNTRY.ENCODING@MODIFIER; the encoding takes no part in the match.
    QString rest = locale;
    QString modifier;
    if (const qsizetype at = rest.indexOf(u'@'); at >= 0) {
        modifier = rest.mid(at + 1);
        rest.truncate(at);
    }
    if (const qsizetype dot = rest.indexOf(u'.'); dot >= 0)
        rest.truncate(dot);
    QString country;
    if (const qsizetype underscore = rest.indexOf(u'_'); underscore >= 0) {
        country = rest.mid(underscore + 1);
        rest.truncate(underscore);
    }
    const QString& lang = rest;
    if (lang.isEmpty() || lang == QLatin1String("C") || lang == QLatin1String("POSIX"))
        return {};
    QStringList result;
    if (!country.isEmpty() && !modifier.isEmpty())
        result << lang + u'_' + country + u'@' + modifier;
    if (!country.isEmpty())
        result << lang + u'_' + country;
    if (!modifier.isEmpty())
        result << lang + u'@' + modifier;
    result << lang;
    return result;
}

QList<InstalledApplication> InstalledApplications::list(
    const QStringList& applicationDirectories, const QString& locale)
{
    const QStringList languages = localeKeys(locale);
    QSet<QString> seenIds;
    QList<InstalledApplication> result;
    for (const QString& directory : applicationDirectories) {
        const QDir root(directory);
        QDirIterator files(directory, { QStringLiteral("*.desktop") }, QDir::Files,
            QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        QStringList paths;
        while (files.hasNext())
            paths << files.next();
        paths.sort(); // the same answer whatever order the file system lists
        for (const QString& path : std::as_const(paths)) {
            QString id = root.relativeFilePath(path);
            id.replace(u'/', u'-');
            if (seenIds.contains(id))
                continue;
            // A file that cannot be read hides nothing.
            const QHash<QString, QString> keys = readEntryGroup(path);
            if (keys.isEmpty())
                continue;
            seenIds.insert(id);
            if (keys.value(QStringLiteral("Type")) != QLatin1String("Application")
                || isTrue(keys, QStringLiteral("Hidden"))
                || isTrue(keys, QStringLiteral("NoDisplay")))
                continue;
            InstalledApplication application { id, QFileInfo(path).absoluteFilePath(),
                localized(keys, QStringLiteral("Name"), languages),
                localized(keys, QStringLiteral("Icon"), languages) };
            if (!application.name.isEmpty())
                result.append(application);
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(result.begin(), result.end(),
        [&collator](const InstalledApplication& a, const InstalledApplication& b) {
            return collator.compare(a.name, b.name) < 0;
        });
    return result;
}

QList<InstalledApplication> InstalledApplications::list()
{
    return list(
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation), messagesLocale());
}
