#include "platform/linux/GioLauncherTrust.h"

#include "foundation/DesktopEntryDirectories.h"
#include "foundation/FileNames.h"
#include "platform/linux/GioPtr.h"

#include <QFileInfo>

#include <gio/gio.h>
#include <unistd.h>

namespace {

bool inApplicationDirectory(const QString& canonicalPath)
{
    for (const QString& directory : DesktopEntryDirectories::applicationDirectories()) {
        const QString canonical = QFileInfo(directory).canonicalFilePath();
        if (!canonical.isEmpty() && canonicalPath.startsWith(canonical + u'/'))
            return true;
    }
    return false;
}

// Nothing when this system keeps no file metadata (no gvfs): then executable is enough.
std::optional<bool> metadataTrusted(const QByteArray& path)
{
    GObjectPtr<GFile> file(g_file_new_for_path(path.constData()));
    GError* error = nullptr;
    GFileAttributeInfoList* namespaces
        = g_file_query_writable_namespaces(file.get(), nullptr, &error);
    if (error)
        g_error_free(error);
    const bool kept = namespaces && g_file_attribute_info_list_lookup(namespaces, "metadata");
    if (namespaces)
        g_file_attribute_info_list_unref(namespaces);
    if (!kept)
        return std::nullopt;
    GObjectPtr<GFileInfo> info(g_file_query_info(
        file.get(), "metadata::trusted", G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    if (!info)
        return false;
    const char* value = g_file_info_get_attribute_string(info.get(), "metadata::trusted");
    return value && (qstrcmp(value, "true") == 0 || qstrcmp(value, "yes") == 0);
}

} // namespace

bool GioLauncherTrust::isTrusted(const QString& desktopEntryPath) const
{
    const QString canonical = QFileInfo(desktopEntryPath).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    if (inApplicationDirectory(canonical))
        return true;
    const QByteArray path = FileNames::encode(canonical);
    if (::access(path.constData(), X_OK) != 0)
        return false;
    return metadataTrusted(path).value_or(true);
}
