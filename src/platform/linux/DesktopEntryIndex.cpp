#include "platform/linux/DesktopEntryIndex.h"

#include "platform/linux/GioPtr.h"

#include <QFile>
#include <QFileInfo>

#include <gio/gdesktopappinfo.h>

namespace {

QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// The program Exec runs, without arguments or path: "env FOO=1 /usr/bin/foo %U" gives "foo".
QString executableOf(const QString& exec)
{
    const QStringList words = exec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        if (word == QLatin1String("env") || word.contains(QLatin1Char('=')))
            continue;
        QString program = word;
        program.remove(QLatin1Char('"'));
        return QFileInfo(program).fileName();
    }
    return {};
}

QString iconNameOf(GIcon* icon)
{
    if (!icon)
        return {};
    if (G_IS_THEMED_ICON(icon)) {
        const gchar* const* names = g_themed_icon_get_names(G_THEMED_ICON(icon));
        return names && names[0] ? fromUtf8(names[0]) : QString();
    }
    if (G_IS_FILE_ICON(icon)) {
        GCharPtr path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon))));
        return path ? QFile::decodeName(path.get()) : QString();
    }
    return {};
}

QString defaultForType(const char* type)
{
    GObjectPtr<GAppInfo> info(g_app_info_get_default_for_type(type, FALSE));
    if (!info || !G_IS_DESKTOP_APP_INFO(info.get()))
        return {};
    return QFile::decodeName(g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info.get())));
}

} // namespace

DesktopEntryIndex::DesktopEntryIndex()
{
    GAppInfoMonitor* monitor = g_app_info_monitor_get();
    m_monitor = monitor;
    m_monitorHandler = g_signal_connect_swapped(monitor, "changed",
        G_CALLBACK(+[](DesktopEntryIndex* index) { index->invalidate(); }), this);
}

DesktopEntryIndex::~DesktopEntryIndex()
{
    if (m_monitor) {
        g_signal_handler_disconnect(m_monitor, m_monitorHandler);
        g_object_unref(m_monitor);
    }
}

void DesktopEntryIndex::rebuildIfNeeded()
{
    if (m_valid)
        return;
    m_valid = true;
    m_entries.clear();
    m_byPath.clear();
    m_byId.clear();
    m_byWmClass.clear();
    m_byExecutable.clear();
    m_byName.clear();
    m_roleCache.clear();
    m_windowCache.clear();

    GObjectListPtr all(g_app_info_get_all());
    for (GList* node = all.get(); node; node = node->next) {
        auto* info = static_cast<GAppInfo*>(node->data);
        if (!G_IS_DESKTOP_APP_INFO(info))
            continue;
        auto* desktop = G_DESKTOP_APP_INFO(info);
        const char* filename = g_desktop_app_info_get_filename(desktop);
        if (!filename)
            continue;
        Entry entry { QFile::decodeName(filename), fromUtf8(g_app_info_get_id(info)),
            fromUtf8(g_app_info_get_display_name(info)), iconNameOf(g_app_info_get_icon(info)) };
        const int index = int(m_entries.size());
        m_byPath.insert(entry.path, index);
        m_byId.insert(entry.id, index);
        m_byName.insert(entry.name, index);
        const QString wmClass = fromUtf8(g_desktop_app_info_get_startup_wm_class(desktop));
        if (!wmClass.isEmpty())
            m_byWmClass.insert(wmClass, index);
        const QString executable = executableOf(fromUtf8(g_app_info_get_commandline(info)));
        if (!executable.isEmpty() && !m_byExecutable.contains(executable))
            m_byExecutable.insert(executable, index);
        m_entries.append(entry);
    }
}

std::optional<DesktopEntryIndex::Entry> DesktopEntryIndex::matchWindow(
    const QString& resourceClass, const QString& resourceName, const QString& executablePath)
{
    rebuildIfNeeded();
    const QString cacheKey
        = resourceClass + QLatin1Char('\n') + resourceName + QLatin1Char('\n') + executablePath;
    const auto cached = m_windowCache.constFind(cacheKey);
    if (cached != m_windowCache.cend())
        return *cached;

    std::optional<Entry> match;
    const auto pick = [&](const QHash<QString, int>& map, const QString& key) {
        if (match || key.isEmpty())
            return;
        const auto found = map.constFind(key);
        if (found != map.cend())
            match = m_entries.at(*found);
    };
    pick(m_byWmClass, resourceClass);
    pick(m_byWmClass, resourceName);
    pick(m_byId, resourceClass.toLower() + QStringLiteral(".desktop"));
    pick(m_byId, resourceName.toLower() + QStringLiteral(".desktop"));
    pick(m_byExecutable, QFileInfo(executablePath).fileName());
    if (!match && !resourceClass.isEmpty()) {
        gchar*** results = g_desktop_app_info_search(resourceClass.toUtf8().constData());
        if (results && results[0] && results[0][0]) {
            GObjectPtr<GDesktopAppInfo> info(g_desktop_app_info_new(results[0][0]));
            if (info)
                pick(m_byPath, QFile::decodeName(g_desktop_app_info_get_filename(info.get())));
        }
        for (gchar*** group = results; group && *group; ++group)
            g_strfreev(*group);
        g_free(results);
    }
    m_windowCache.insert(cacheKey, match);
    return match;
}

std::optional<DesktopEntryIndex::Entry> DesktopEntryIndex::entryForPath(const QString& path)
{
    rebuildIfNeeded();
    const auto found = m_byPath.constFind(path);
    if (found != m_byPath.cend())
        return m_entries.at(*found);
    // An entry outside the data directories (dropped from anywhere) is read as it is.
    GObjectPtr<GDesktopAppInfo> info(
        g_desktop_app_info_new_from_filename(QFile::encodeName(path).constData()));
    if (!info)
        return std::nullopt;
    auto* appInfo = G_APP_INFO(info.get());
    return Entry { path, fromUtf8(g_app_info_get_id(appInfo)),
        fromUtf8(g_app_info_get_display_name(appInfo)), iconNameOf(g_app_info_get_icon(appInfo)) };
}

QString DesktopEntryIndex::applicationPathForName(const QString& name)
{
    rebuildIfNeeded();
    const auto cached = m_roleCache.constFind(name);
    if (cached != m_roleCache.cend())
        return *cached;
    const QString path = resolveName(name);
    m_roleCache.insert(name, path);
    return path;
}

QString DesktopEntryIndex::resolveName(const QString& name)
{
    const auto firstDefault = [](std::initializer_list<const char*> types) {
        for (const char* type : types) {
            const QString path = defaultForType(type);
            if (!path.isEmpty())
                return path;
        }
        return QString();
    };
    const auto firstKnown = [this](std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            const auto found = m_byId.constFind(QString::fromLatin1(id));
            if (found != m_byId.cend())
                return m_entries.at(*found).path;
        }
        return QString();
    };
    QString path;
    if (name == QLatin1String("Finder"))
        path = firstDefault({ "inode/directory" });
    else if (name == QLatin1String("Safari"))
        path = firstDefault({ "x-scheme-handler/https", "x-scheme-handler/http" });
    else if (name == QLatin1String("Mail"))
        path = firstDefault({ "x-scheme-handler/mailto" });
    else if (name == QLatin1String("iTunes"))
        path = firstDefault({ "audio/mpeg", "audio/x-vorbis+ogg", "audio/flac", "audio/x-wav" });
    else if (name == QLatin1String("App Store")) {
        path = firstDefault({ "x-scheme-handler/appstream" });
        if (path.isEmpty())
            path = firstKnown({ "org.gnome.Software.desktop", "org.kde.discover.desktop",
                "io.elementary.appcenter.desktop", "synaptic.desktop" });
    } else if (name == QLatin1String("Launchpad"))
        path = firstKnown({ "xfce4-appfinder.desktop", "org.kde.krunner.desktop", "rofi.desktop",
            "ulauncher.desktop", "albert.desktop" });
    if (!path.isEmpty())
        return path;
    const auto found = m_byName.constFind(name);
    return found == m_byName.cend() ? QString() : m_entries.at(*found).path;
}

QIcon DesktopEntryIndex::iconNamed(const QString& iconName)
{
    if (iconName.isEmpty())
        return {};
    if (QFileInfo(iconName).isAbsolute())
        return QFileInfo::exists(iconName) ? QIcon(iconName) : QIcon();
    QIcon icon = QIcon::fromTheme(iconName);
    if (icon.isNull()) {
        // Entries may name an icon that only lives in the old pixmaps folder.
        for (const char* suffix : { ".png", ".xpm", ".svg" }) {
            const QString pixmap
                = QStringLiteral("/usr/share/pixmaps/") + iconName + QLatin1String(suffix);
            if (QFileInfo::exists(pixmap))
                return QIcon(pixmap);
        }
    }
    return icon;
}
