#include "platform/linux/GioLaunchServices.h"

#include "foundation/FileNames.h"
#include "platform/linux/GioPtr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <gio/gdesktopappinfo.h>

namespace {

QString desktopEntryPath(GAppInfo* info)
{
    if (!info || !G_IS_DESKTOP_APP_INFO(info))
        return {};
    const char* filename = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info));
    return filename ? FileNames::decode(filename) : QString();
}

// The desktop entry that describes an application: the entry itself, or the one at the top
// of an AppDir.
QString describingEntry(const QString& applicationPath)
{
    if (applicationPath.endsWith(QLatin1String(".desktop")))
        return applicationPath;
    if (!QFileInfo(applicationPath).isDir())
        return {};
    // By suffix, not a name filter: the wildcard engine would stay in memory afterwards.
    const QStringList names = QDir(applicationPath).entryList(QDir::Files);
    const auto entry = std::find_if(names.cbegin(), names.cend(),
        [](const QString& name) { return name.endsWith(QLatin1String(".desktop")); });
    return entry == names.cend() ? QString() : QDir(applicationPath).filePath(*entry);
}

} // namespace

QString GioLaunchServices::contentType(const QString& path)
{
    const QByteArray encoded = FileNames::encode(path);
    GObjectPtr<GFile> file(g_file_new_for_path(encoded.constData()));
    GObjectPtr<GFileInfo> info(g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
        G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    if (info) {
        if (const char* type = g_file_info_get_content_type(info.get()))
            return QString::fromUtf8(type);
    }
    GCharPtr guessed(g_content_type_guess(encoded.constData(), nullptr, 0, nullptr));
    return guessed ? QString::fromUtf8(guessed.get()) : QString();
}

QString GioLaunchServices::defaultApplicationForFile(const QString& path) const
{
    const QString type = contentType(path);
    if (type.isEmpty())
        return {};
    GObjectPtr<GAppInfo> info(g_app_info_get_default_for_type(type.toUtf8().constData(), FALSE));
    return desktopEntryPath(info.get());
}

QStringList GioLaunchServices::applicationsForFile(const QString& path) const
{
    const QString type = contentType(path);
    if (type.isEmpty())
        return {};
    QStringList paths;
    GObjectListPtr list(g_app_info_get_all_for_type(type.toUtf8().constData()));
    for (GList* node = list.get(); node; node = node->next) {
        const QString entry = desktopEntryPath(static_cast<GAppInfo*>(node->data));
        // GIO's order is kept, and an entry that comes up twice is listed once.
        if (!entry.isEmpty() && !paths.contains(entry))
            paths.append(entry);
    }
    return paths;
}

const QList<QByteArray>& GioLaunchServices::openedTypes(const QString& entry) const
{
    const QDateTime changed = QFileInfo(entry).lastModified();
    OpenedTypes& known = m_openedTypes[entry];
    if (known.changed == changed && changed.isValid())
        return known.types;
    known = { changed, {} };
    GObjectPtr<GDesktopAppInfo> desktop(
        g_desktop_app_info_new_from_filename(FileNames::encode(entry).constData()));
    if (!desktop)
        return known.types;
    GAppInfo* info = G_APP_INFO(desktop.get());
    // An entry that takes no arguments would start without the file.
    if (!g_app_info_supports_files(info) && !g_app_info_supports_uris(info))
        return known.types;
    if (const char* const* types = g_app_info_get_supported_types(info)) {
        for (; *types; ++types)
            known.types.append(QByteArray(*types));
    }
    return known.types;
}

bool GioLaunchServices::canOpenFile(const QString& applicationPath, const QString& path) const
{
    const QString entry = describingEntry(applicationPath);
    if (entry.isEmpty())
        return false;
    const QList<QByteArray>& types = openedTypes(entry);
    if (types.isEmpty())
        return false;
    const QByteArray type = contentType(path).toUtf8();
    // The direction matters: the file's type must equal the declared one or descend from it. An
    // entry for text/plain thus takes a text/x-python file, but not the reverse.
    return !type.isEmpty() && std::any_of(types.cbegin(), types.cend(), [&](const QByteArray& t) {
        return g_content_type_is_a(type.constData(), t.constData());
    });
}
