#include "browser/LocalDirectorySource.h"

#include "foundation/FileNames.h"
#include "items/DroppedItems.h"

#include <QFile>
#include <QObject>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

struct DirCloser
{
    void operator()(DIR* dir) const { closedir(dir); }
};

QSet<QString> hiddenNames(const QString& folder)
{
    QSet<QString> names;
    QFile list(folder + QStringLiteral("/.hidden"));
    // A small list of names, one a line; anything else in its place is not read.
    if (list.size() > 1024 * 1024 || !list.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    while (!list.atEnd()) {
        const QString name = QString::fromUtf8(list.readLine()).trimmed();
        if (!name.isEmpty())
            names.insert(name);
    }
    return names;
}

// The type from readdir settles most cases without touching the entry. Only a link or an unknown
// type costs a stat, which follows links; when it fails, as for a broken link, the entry counts as
// a file.
bool isDirectory(const QByteArray& path, unsigned char type)
{
    if (type == DT_DIR)
        return true;
    if (type != DT_LNK && type != DT_UNKNOWN)
        return false;
    struct stat info
    { };
    return stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QString describe(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QObject::tr("You do not have permission to see this folder's contents.");
    case ENOENT:
        return QObject::tr("This folder no longer exists.");
    case ENOTDIR:
        return QObject::tr("This is not a folder.");
    default:
        return QObject::tr("The folder could not be read: %1")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

} // namespace

QString LocalDirectorySource::read(
    const QString& folder, const std::function<bool(const DirectoryEntry&)>& take) const
{
    const QByteArray encoded = FileNames::encode(folder);
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    std::unique_ptr<DIR, DirCloser> dir(opendir(encoded.constData()));
    if (!dir)
        return describe(errno);
    const QSet<QString> hidden = hiddenNames(folder);
    while (true) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (!entry)
            return errno ? describe(errno) : QString();
        if (entry->d_name[0] == '.')
            continue;
        const QString name = FileNames::decode(entry->d_name);
        if (hidden.contains(name))
            continue;
        const QByteArray path = FileNames::encode(prefix) + entry->d_name;
        DirectoryEntry found;
        // The path keeps the name's bytes; what is shown replaces those that are not UTF-8.
        found.name = FileNames::displayName(name);
        found.path = prefix + name;
        found.isDirectory = isDirectory(path, entry->d_type);
        found.isPackage = found.isDirectory && DroppedItems::isApplicationPath(found.path);
        if (!take(found))
            return {};
    }
}
