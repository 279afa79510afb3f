#include "platform/linux/DesktopEntryIndex.h"

#include "foundation/DesktopEntryDirectories.h"
#include "foundation/DesktopEntryReader.h"
#include "foundation/Log.h"
#include "foundation/StoredNames.h"
#include "platform/linux/GioPtr.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <gio/gdesktopappinfo.h>

namespace {

constexpr int kHelperTimeoutMs = 5000;

// Empty when the type has no default or the default is not backed by a desktop entry. The file
// name belongs to the info object, so it is converted to a QString before that is released. FALSE
// also admits applications that take files but no URLs.
QString defaultForType(const char* type)
{
    GObjectPtr<GAppInfo> info(g_app_info_get_default_for_type(type, FALSE));
    if (!info || !G_IS_DESKTOP_APP_INFO(info.get()))
        return {};
    return QFile::decodeName(g_desktop_app_info_get_filename(G_DESKTOP_APP_INFO(info.get())));
}

// Makes equal paths compare equal as text: relative ones are resolved against the working
// directory and ".." is folded. Symbolic links are not resolved.
QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// An entry left behind by a program that is gone claims no window and no role name.
class ProgramCheck
{
public:
    bool isInstalled(const DesktopEntry& entry)
    {
        // TryExec can only rule an entry out; when it is found, the program in Exec must exist
        // too.
        if (!entry.tryExec.isEmpty() && !found(entry.tryExec))
            return false;
        const QStringList arguments = DesktopEntryReader::arguments(entry.exec);
        // An entry without a command line cannot be checked and counts as installed.
        return arguments.isEmpty() || found(arguments.first());
    }

private:
    // Searches PATH once per program and remembers misses as well, because many entries may name
    // the same one. The answers last for one rebuild only, so a program installed later is noticed
    // at the next.
    bool found(const QString& program)
    {
        const auto known = m_found.constFind(program);
        if (known != m_found.cend())
            return *known;
        const bool result = !QStandardPaths::findExecutable(program).isEmpty();
        m_found.insert(program, result);
        return result;
    }

    QHash<QString, bool> m_found;
};

// An id's own name: "org.gnome.Nautilus.desktop" gives "org.gnome.Nautilus" and "Nautilus".
QString idStem(const QString& id)
{
    return id.endsWith(QLatin1String(".desktop")) ? id.chopped(8) : id;
}

QString lastIdPart(const QString& id)
{
    const QString stem = idStem(id);
    // Without a dot lastIndexOf() gives -1, so the whole stem is returned: "firefox.desktop" gives
    // "firefox".
    return stem.mid(stem.lastIndexOf(u'.') + 1);
}

bool opensFiles(const DesktopEntry& entry)
{
    const QStringList arguments = DesktopEntryReader::arguments(entry.exec);
    return std::any_of(arguments.cbegin(), arguments.cend(), [](const QString& argument) {
        return argument.contains(QLatin1String("%f")) || argument.contains(QLatin1String("%F"))
            || argument.contains(QLatin1String("%u")) || argument.contains(QLatin1String("%U"));
    });
}

// How well an entry of a program that several entries share names a window: a settings
// dialog's entry runs the same program as the application's own.
int windowAffinity(const DesktopEntry& entry, const QStringList& foldedWindowNames)
{
    const QStringList names { idStem(entry.id).toCaseFolded(), lastIdPart(entry.id).toCaseFolded(),
        entry.startupWmClass.toCaseFolded(), entry.name.toCaseFolded() };
    for (const QString& windowName : foldedWindowNames) {
        if (!windowName.isEmpty() && names.contains(windowName))
            return 2;
    }
    return opensFiles(entry) ? 1 : 0;
}

} // namespace

DesktopEntryIndex::DesktopEntryIndex(const QString& defaultsHelper)
    : m_defaultsHelper(defaultsHelper)
{
    // The watcher is a member and also the context of the connection, so the lambda cannot be
    // called once the watcher is gone. Nothing is read here; the first lookup builds the index.
    QObject::connect(
        &m_watcher, &QFileSystemWatcher::directoryChanged, &m_watcher, [this] { invalidate(); });
}

DesktopEntryIndex::~DesktopEntryIndex() = default;

void DesktopEntryIndex::rebuildIfNeeded()
{
    if (m_valid)
        return;
    m_valid = true;
    m_entries.clear();
    m_byExecutable.clear();
    for (QHash<QString, int>* table : { &m_byPath, &m_byId, &m_byWmClass, &m_byName,
             &m_byFoldedName, &m_byFoldedId, &m_byFoldedIdPart, &m_byFoldedExecutable })
        table->clear();
    m_roleCache.clear();
    m_windowCache.clear();

    const QStringList directories = DesktopEntryDirectories::applicationDirectories();
    // Watched before reading, so that an entry written meanwhile brings another rebuild.
    watch(directories);
    ProgramCheck programs;
    const QList<DesktopEntry> entries = DesktopEntryDirectories::entries(
        directories, DesktopEntryReader::localeKeys(DesktopEntryReader::messagesLocale()));
    for (const DesktopEntry& entry : entries) {
        if (entry.isApplication() && !entry.hidden && programs.isInstalled(entry))
            index(entry);
    }
}

void DesktopEntryIndex::index(const DesktopEntry& entry)
{
    const int position = int(m_entries.size());
    // The entry of higher precedence keeps a key that several share.
    const auto add = [position](QHash<QString, int>& table, const QString& key) {
        if (!key.isEmpty() && !table.contains(key))
            table.insert(key, position);
    };
    const QString executable = DesktopEntryReader::executableOf(entry.exec);
    add(m_byPath, entry.path);
    add(m_byId, entry.id);
    add(m_byWmClass, entry.startupWmClass);
    if (!executable.isEmpty())
        m_byExecutable[executable].append(position);
    add(m_byName, entry.name);
    add(m_byFoldedName, entry.name.toCaseFolded());
    add(m_byFoldedId, idStem(entry.id).toCaseFolded());
    add(m_byFoldedIdPart, lastIdPart(entry.id).toCaseFolded());
    add(m_byFoldedExecutable, executable.toCaseFolded());
    m_entries.append(entry);
}

// Works out the full set of directories to watch and applies only the difference to the watcher,
// so directories that stay are watched without a gap.
void DesktopEntryIndex::watch(const QStringList& directories)
{
    QSet<QString> wanted;
    // The defaults live in mimeapps.list, in the configuration folders and beside the entries.
    for (const QString& config :
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        if (QFileInfo(config).isDir())
            wanted.insert(QDir::cleanPath(config));
    }
    for (const QString& directory : directories) {
        if (!QDir::isAbsolutePath(directory))
            continue;
        // A directory that is not there yet is seen appearing from the nearest one that is.
        QString existing = QDir::cleanPath(directory);
        // If ~/.local/share/applications is missing but ~/.local/share exists, the latter is
        // watched. Creating the folder then triggers a rebuild, which watches the folder itself.
        // The root ends the climb.
        while (!QFileInfo(existing).isDir() && existing != QLatin1String("/"))
            existing = QFileInfo(existing).path();
        wanted.insert(existing);
        if (existing != QDir::cleanPath(directory))
            continue;
        // The watcher does not look below a directory it is given, so each subdirectory has to be
        // added by itself.
        QDirIterator subdirectories(directory, QDir::Dirs | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (subdirectories.hasNext())
            wanted.insert(QDir::cleanPath(subdirectories.next()));
    }
    const QStringList watched = m_watcher.directories();
    const QSet<QString> current(watched.cbegin(), watched.cend());
    const QStringList gone = (current - wanted).values();
    const QStringList added = (wanted - current).values();
    // QFileSystemWatcher prints a warning when given an empty list.
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    if (!added.isEmpty())
        m_watcher.addPaths(added);
}

// With a helper, this blocks the caller: up to five seconds for the start, five for the answer and
// one more after a kill. An empty result stands for failure as well as for no default.
QString DesktopEntryIndex::defaultApplication(const char* contentType) const
{
    if (m_defaultsHelper.isEmpty())
        return defaultForType(contentType);
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(m_defaultsHelper, { QStringLiteral("default") });
    if (!helper.waitForStarted(kHelperTimeoutMs)) {
        ORVEX_WARN() << "cannot run" << m_defaultsHelper << ":" << helper.errorString();
        return {};
    }
    helper.write(contentType);
    // Closing the channel gives the helper end-of-file, which tells it that the type is complete.
    helper.closeWriteChannel();
    if (!helper.waitForFinished(kHelperTimeoutMs)) {
        ORVEX_WARN() << m_defaultsHelper << "did not answer for" << contentType;
        helper.kill();
        helper.waitForFinished(1000);
        return {};
    }
    if (helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
        return {};
    // The output is taken whole as the path, so the helper must not print a trailing newline.
    return QFile::decodeName(helper.readAllStandardOutput());
}

std::optional<DesktopEntry> DesktopEntryIndex::matchWindow(
    const QString& resourceClass, const QString& resourceName, const QString& executablePath)
{
    rebuildIfNeeded();
    const QString cacheKey
        = resourceClass + QLatin1Char('\n') + resourceName + QLatin1Char('\n') + executablePath;
    const auto cached = m_windowCache.constFind(cacheKey);
    if (cached != m_windowCache.cend())
        return *cached;

    std::optional<DesktopEntry> match;
    const auto pick = [&](const QHash<QString, int>& table, const QString& key) {
        if (match || key.isEmpty())
            return;
        const auto found = table.constFind(key);
        if (found != table.cend())
            match = m_entries.at(*found);
    };
    pick(m_byWmClass, resourceClass);
    pick(m_byWmClass, resourceName);
    pick(m_byId, resourceClass.toLower() + QStringLiteral(".desktop"));
    pick(m_byId, resourceName.toLower() + QStringLiteral(".desktop"));
    if (!match)
        match = bestOfProgram(QFileInfo(executablePath).fileName(), resourceClass, resourceName);
    if (!match)
        match = search(resourceClass);
    if (!match)
        match = search(resourceName);
    m_windowCache.insert(cacheKey, match);
    return match;
}

std::optional<DesktopEntry> DesktopEntryIndex::bestOfProgram(
    const QString& executable, const QString& resourceClass, const QString& resourceName) const
{
    const auto found = m_byExecutable.constFind(executable);
    if (executable.isEmpty() || found == m_byExecutable.cend())
        return std::nullopt;
    const QStringList windowNames { resourceClass.toCaseFolded(), resourceName.toCaseFolded() };
    int best = -1;
    int bestAffinity = -1;
    // The entry of higher precedence wins a tie.
    for (const int position : *found) {
        const int affinity = windowAffinity(m_entries.at(position), windowNames);
        if (affinity > bestAffinity) {
            best = position;
            bestAffinity = affinity;
        }
    }
    return m_entries.at(best);
}

std::optional<DesktopEntry> DesktopEntryIndex::search(const QString& key) const
{
    if (key.isEmpty())
        return std::nullopt;
    const QString folded = key.toCaseFolded();
    // Table order is precedence: a display name wins over an id, and an id over an executable.
    for (const QHash<QString, int>* table :
        { &m_byFoldedName, &m_byFoldedId, &m_byFoldedIdPart, &m_byFoldedExecutable }) {
        const auto found = table->constFind(folded);
        if (found != table->cend())
            return m_entries.at(*found);
    }
    return std::nullopt;
}

std::optional<DesktopEntry> DesktopEntryIndex::entryForPath(const QString& path)
{
    rebuildIfNeeded();
    const QString absolute = cleanAbsolute(path);
    const auto found = m_byPath.constFind(absolute);
    if (found != m_byPath.cend())
        return m_entries.at(*found);
    // Entries the index left out, such as hidden ones or files outside the application
    // directories, are read from disk at each call and not kept.
    std::optional<DesktopEntry> entry = DesktopEntryReader::read(
        absolute, DesktopEntryReader::localeKeys(DesktopEntryReader::messagesLocale()));
    if (!entry || !entry->isApplication())
        return std::nullopt;
    return entry;
}

QString DesktopEntryIndex::applicationPathForName(const QString& name)
{
    rebuildIfNeeded();
    const auto cached = m_roleCache.constFind(name);
    if (cached != m_roleCache.cend())
        return *cached;
    // Resolving may run the helper several times, hence the cache; an empty answer is kept as
    // well, until the next rebuild.
    const QString path = resolveName(name);
    m_roleCache.insert(name, path);
    return path;
}

QString DesktopEntryIndex::resolveName(const QString& name)
{
    const auto firstDefault = [this](std::initializer_list<const char*> types) {
        for (const char* type : types) {
            const QString path = defaultApplication(type);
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
    if (name == StoredNames::kFileManagerRole)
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
    // An absolute path never falls back to the theme; a missing file gives a null icon.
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
