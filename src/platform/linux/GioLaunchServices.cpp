#include "platform/linux/GioLaunchServices.h"

#include "platform/linux/GioPtr.h"

#include <QFile>

#include <gio/gdesktopappinfo.h>

namespace {

QString desktopEntryPath(GAppInfo* info)
{
    if (!info || !G_IS_DESKTOP_APP_INFO(info))
        return {};
    const char* filename = g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info));
    return filename ? QFile::decodeName(filename) : QString();
}

} // namespace

QString GioLaunchServices::contentType(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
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
        if (!entry.isEmpty() && !paths.contains(entry))
            paths.append(entry);
    }
    return paths;
}
