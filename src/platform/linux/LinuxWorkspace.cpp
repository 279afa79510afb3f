#include "platform/linux/LinuxWorkspace.h"

#include "foundation/FileNames.h"
#include "foundation/Log.h"
#include "platform/LauncherTrust.h"
#include "platform/NativeWindows.h"
#include "platform/linux/DesktopEntryIndex.h"
#include "platform/linux/GioPtr.h"
#include "platform/linux/UserProcesses.h"
#include "platform/linux/X11ClientList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QProcess>
#include <QSet>

#include <algorithm>
#include <gio/gdesktopappinfo.h>

namespace {

QString executableOfProcess(qint64 pid)
{
    // Empty when the link cannot be read, as for another user's process, so callers must cope
    // without a path.
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

bool isDesktopEntry(const QString& path)
{
    return path.endsWith(QLatin1String(".desktop"));
}

// An application directory starts through its AppRun, the convention of unpacked AppImages.
QString programInDirectory(const QString& directory)
{
    const QFileInfo appRun(directory + QStringLiteral("/AppRun"));
    return appRun.isFile() && appRun.isExecutable() ? appRun.filePath() : QString();
}

// Takes ownership of the error, which must not be used afterwards. Null gives the stock text.
QString takeMessage(GError* raw)
{
    const GErrorPtr error(raw);
    return error ? QString::fromUtf8(error->message) : QStringLiteral("unknown error");
}

// What a running application shows of the desktop entry it was matched to.
void describeByEntry(RunningApplication& application, const DesktopEntry& entry, const QIcon& icon)
{
    application.setDesktopEntryPath(entry.path);
    application.setDesktopId(entry.id);
    application.setDisplayName(entry.name);
    application.setIcon(icon);
}

bool hasSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // Without an address GIO would try to start a bus of its own; only a socket that is
    // already there counts.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // With "/run/user/1000" as the runtime folder this looks for "/run/user/1000/bus".
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

} // namespace

LinuxWorkspace::LinuxWorkspace(X11ClientList* clients, const QString& defaultsHelper,
    NativeWindows* nativeWindows, QObject* parent)
    : Workspace(parent)
    , m_clients(clients)
    , m_nativeWindows(nativeWindows)
    , m_entries(std::make_unique<DesktopEntryIndex>(defaultsHelper))
{
    connect(
        m_clients, &X11ClientList::clientListChanged, this, &Workspace::runningApplicationsChanged);
    connect(m_clients, &X11ClientList::activeWindowChanged, this,
        &Workspace::frontmostApplicationChanged);
    if (m_nativeWindows) {
        connect(m_nativeWindows, &NativeWindows::windowsChanged, this, [this] {
            ++m_nativeGeneration;
            Q_EMIT runningApplicationsChanged();
            Q_EMIT frontmostApplicationChanged();
        });
    }
}

// Defined here because the header only declares DesktopEntryIndex, and unique_ptr needs the
// complete type to delete it.
LinuxWorkspace::~LinuxWorkspace() = default;

QList<RunningApplication> LinuxWorkspace::runningApplications() const
{
    m_clients->processEvents();
    if (!m_runningValid || m_runningGeneration != m_clients->clientListGeneration()
        || m_runningNativeGeneration != m_nativeGeneration) {
        m_running = readRunningApplications();
        m_runningGeneration = m_clients->clientListGeneration();
        m_runningNativeGeneration = m_nativeGeneration;
        m_runningValid = true;
    }
    return m_running;
}

QList<RunningApplication> LinuxWorkspace::readRunningApplications() const
{
    QList<RunningApplication> applications;
    QHash<qint64, qsizetype> byPid;
    const qint64 ownPid = QCoreApplication::applicationPid();
    const QList<X11ClientList::Client> clients = m_clients->clients();
    m_windowPids.clear();
    for (const X11ClientList::Client& client : clients) {
        if (client.pid > 0)
            m_windowPids.insert(client.window, client.pid);
    }
    for (const X11ClientList::Client& client : clients) {
        if (client.pid <= 0)
            continue;
        const auto known = byPid.constFind(client.pid);
        if (known != byPid.cend()) {
            RunningApplication& application = applications[*known];
            // The first normal window is the one activation raises.
            if (client.regular
                && application.activationPolicy()
                    != RunningApplication::ActivationPolicy::Regular) {
                application.setActivationPolicy(RunningApplication::ActivationPolicy::Regular);
                application.setWindowId(client.window);
            }
            continue;
        }
        RunningApplication application(client.pid);
        application.setWindowId(client.window);
        // Orvex stays out of the way of its own ring, like a menu-bar program.
        application.setActivationPolicy(client.regular && client.pid != ownPid
                ? RunningApplication::ActivationPolicy::Regular
                : RunningApplication::ActivationPolicy::Accessory);
        const QString executable = executableOfProcess(client.pid);
        application.setExecutablePath(executable);
        const auto entry
            = m_entries->matchWindow(client.resourceClass, client.resourceName, executable);
        if (entry) {
            describeByEntry(application, *entry, entryIcon(entry->iconName));
        } else {
            QString name = client.resourceClass;
            if (name.isEmpty())
                name = QFileInfo(executable).fileName();
            if (name.isEmpty())
                name = client.title;
            application.setDisplayName(name);
        }
        if (application.icon().isNull())
            application.setIcon(windowIcon(client.window));
        byPid.insert(client.pid, applications.size());
        applications.append(application);
    }
    // Window ids come back for new windows: forget the icons of windows that have gone.
    m_windowIcons.removeIf([&clients](const auto& entry) {
        return std::none_of(clients.cbegin(), clients.cend(),
            [&entry](const X11ClientList::Client& c) { return c.window == entry.key(); });
    });
    appendNativeApplications(applications, byPid);
    return applications;
}

void LinuxWorkspace::appendNativeApplications(
    QList<RunningApplication>& applications, QHash<qint64, qsizetype>& byPid) const
{
    // A window keeps the process it was matched to while that process lives: the list
    // changes at every activation, and reading every process again would cost each showing.
    const QHash<quint64, qint64> known = m_nativeWindowPids;
    m_nativeWindowPids.clear();
    if (!m_nativeWindows)
        return;
    const QList<NativeWindows::Window> windows = m_nativeWindows->windows();
    if (windows.isEmpty())
        return;
    std::optional<UserProcesses> processes;
    // Several windows of one program are told apart by process where there are several.
    QHash<QString, int> handedOut;
    for (const NativeWindows::Window& window : windows) {
        if (window.appId.isEmpty())
            continue;
        const auto entry = m_entries->matchWindow(window.appId, window.appId, QString());
        qint64 pid = known.value(window.id, 0);
        if (pid > 0 && !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
            pid = 0;
        if (pid <= 0) {
            if (!processes)
                processes.emplace();
            QStringList programs { window.appId, window.appId.toLower(),
                window.appId.section(QLatin1Char('.'), -1).toLower() };
            if (entry)
                programs.append(UserProcesses::programOfExec(entry->exec));
            const QList<qint64> pids = processes->running(programs);
            if (pids.isEmpty())
                continue;
            int& next = handedOut[window.appId];
            pid = pids.at(std::min<qsizetype>(next, pids.size() - 1));
            ++next;
        }
        m_nativeWindowPids.insert(window.id, pid);
        const auto listed = byPid.constFind(pid);
        if (listed != byPid.cend()) {
            // An X11 client of the same process is already there; it may still be raised
            // through the compositor's own window.
            RunningApplication& application = applications[*listed];
            if (application.nativeWindowId() == 0)
                application.setNativeWindowId(window.id);
            continue;
        }
        RunningApplication application(pid);
        application.setNativeWindowId(window.id);
        application.setExecutablePath(executableOfProcess(pid));
        if (entry) {
            describeByEntry(application, *entry, entryIcon(entry->iconName));
        } else {
            application.setDisplayName(window.appId);
        }
        byPid.insert(pid, applications.size());
        applications.append(application);
    }
}

std::optional<RunningApplication> LinuxWorkspace::frontmostApplication() const
{
    if (m_nativeWindows) {
        const QList<NativeWindows::Window> windows = m_nativeWindows->windows();
        const auto activated = std::find_if(windows.cbegin(), windows.cend(),
            [](const NativeWindows::Window& window) { return window.activated; });
        if (activated != windows.cend()) {
            for (const RunningApplication& application : runningApplications()) {
                if (application.nativeWindowId() == activated->id)
                    return application;
            }
        }
    }
    const quint32 active = m_clients->activeWindow();
    if (active == 0)
        return std::nullopt;
    // The window list as runningApplications() last read it: asked at every showing of the
    // ring, it must not cost a look at every window.
    const QList<RunningApplication> running = runningApplications();
    const qint64 pid = m_windowPids.value(active, 0);
    if (pid <= 0)
        return std::nullopt;
    for (const RunningApplication& application : running) {
        if (application.processIdentifier() == pid)
            return application;
    }
    return std::nullopt;
}

bool LinuxWorkspace::activate(const RunningApplication& application)
{
    if (m_nativeWindows && application.nativeWindowId() != 0
        && m_nativeWindows->activate(application.nativeWindowId())) {
        return true;
    }
    quint32 window = 0;
    bool regular = false;
    // The handle may be older than the window list: find the process's window now.
    for (const X11ClientList::Client& client : m_clients->clients()) {
        if (client.pid != application.processIdentifier())
            continue;
        if (client.window == application.windowId() || window == 0
            || (client.regular && !regular)) {
            window = client.window;
            regular = client.regular;
        }
        if (client.window == application.windowId())
            break;
    }
    return window != 0 && m_clients->activateWindow(window);
}

bool LinuxWorkspace::activateMostRecentWindow(const RunningApplication& application)
{
    const QString identity = application.applicationIdentity();
    // Several processes may share one identity, and their windows are then weighed together. The
    // given process is in the set from the start, so it counts even if the running list no longer
    // has it.
    QSet<qint64> pids { application.processIdentifier() };
    for (const RunningApplication& other : runningApplications()) {
        if (other.applicationIdentity() == identity)
            pids.insert(other.processIdentifier());
    }
    QSet<quint32> windows;
    for (const X11ClientList::Client& client : m_clients->clients()) {
        if (client.regular && pids.contains(client.pid))
            windows.insert(client.window);
    }
    // The window manager raises the window it activates: the highest is the one used last.
    const QList<quint32> stacking = m_clients->stackingOrder();
    // The order runs from the bottom up, so it is walked backwards. With 3, 8, 5 stacked and 3 and
    // 8 belonging to the application, 5 is passed over and 8 is activated.
    for (auto it = stacking.crbegin(); it != stacking.crend(); ++it) {
        if (windows.contains(*it))
            return m_clients->activateWindow(*it);
    }
    // Reached when none of its regular windows is in the stacking order; activate also accepts
    // windows that are not regular.
    return activate(application);
}

bool LinuxWorkspace::closeNativeWindows(const RunningApplication& application)
{
    if (!m_nativeWindows)
        return false;
    runningApplications();
    int asked = 0;
    for (auto it = m_nativeWindowPids.cbegin(); it != m_nativeWindowPids.cend(); ++it) {
        if (it.value() == application.processIdentifier() && m_nativeWindows->close(it.key()))
            ++asked;
    }
    if (asked > 0) {
        ORVEX_LOG() << "asked" << asked << "native windows of process"
                    << application.processIdentifier() << "to close";
    }
    return asked > 0;
}

bool LinuxWorkspace::activateRunning(const QString& applicationPath)
{
    const QString canonical = QFileInfo(applicationPath).canonicalFilePath();
    const bool directory = QFileInfo(applicationPath).isDir();
    for (const RunningApplication& application : runningApplications()) {
        const bool same = application.desktopEntryPath() == applicationPath
            || (!canonical.isEmpty() && application.executablePath() == canonical)
            || (directory && !canonical.isEmpty()
                && application.executablePath().startsWith(canonical + QLatin1Char('/')));
        if (same && application.activationPolicy() == RunningApplication::ActivationPolicy::Regular)
            return activate(application);
    }
    return false;
}

bool LinuxWorkspace::launchApplication(const QString& applicationPath, QString* error)
{
    if (activateRunning(applicationPath))
        return true;
    return start(applicationPath, {}, error);
}

bool LinuxWorkspace::start(const QString& applicationPath, const QStringList& files, QString* error)
{
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    const QFileInfo info(applicationPath);
    if (!FileNames::exists(applicationPath))
        return fail(
            QCoreApplication::translate("LinuxWorkspace", "The application “%1” does not exist.")
                .arg(applicationPath));
    if (isDesktopEntry(applicationPath)) {
        GObjectPtr<GDesktopAppInfo> app(
            g_desktop_app_info_new_from_filename(FileNames::encode(applicationPath).constData()));
        if (!app)
            return fail(
                QStringLiteral("\"%1\" is not a usable desktop entry.").arg(applicationPath));
        if (!LauncherTrust::instance()->isTrusted(applicationPath)) {
            const char* command = g_app_info_get_commandline(G_APP_INFO(app.get()));
            return fail(QStringLiteral("\"%1\" is not started: it lies outside the application "
                                       "folders and is not marked as a program. It would run "
                                       "\"%2\". Make it executable to start it from Orvex.")
                            .arg(applicationPath, QString::fromUtf8(command ? command : "")));
        }
        GList* gfiles = nullptr;
        for (const QString& file : files)
            gfiles
                = g_list_append(gfiles, g_file_new_for_path(FileNames::encode(file).constData()));
        GError* launchError = nullptr;
        const bool launched
            = g_app_info_launch(G_APP_INFO(app.get()), gfiles, nullptr, &launchError);
        g_list_free_full(gfiles, g_object_unref);
        return launched ? true : fail(takeMessage(launchError));
    }
    const QString program
        = info.isDir() ? programInDirectory(applicationPath) : info.absoluteFilePath();
    if (program.isEmpty() || !QFileInfo(program).isExecutable())
        return fail(QStringLiteral("\"%1\" is not an application.").arg(applicationPath));
    QProcess process;
    process.setProgram(program);
    process.setArguments(files);
    process.setWorkingDirectory(QDir::homePath());
    if (!process.startDetached())
        return fail(
            QCoreApplication::translate("LinuxWorkspace", "Could not start “%1”.").arg(program));
    return true;
}

bool LinuxWorkspace::launchApplicationNamed(const QString& name)
{
    const QString path = applicationPathForName(name);
    if (path.isEmpty()) {
        ORVEX_LOG() << "no application for" << name;
        return false;
    }
    QString error;
    if (!launchApplication(path, &error)) {
        ORVEX_WARN() << error;
        return false;
    }
    return true;
}

QString LinuxWorkspace::applicationPathForName(const QString& name) const
{
    return m_entries->applicationPathForName(name);
}

bool LinuxWorkspace::openUrl(const QUrl& url, QString* error)
{
    GError* openError = nullptr;
    const QByteArray uri = url.toEncoded();
    if (g_app_info_launch_default_for_uri(uri.constData(), nullptr, &openError))
        return true;
    const QString message = takeMessage(openError);
    if (error)
        *error = whyNotOpened(url, message);
    return false;
}

QString LinuxWorkspace::whyNotOpened(const QUrl& url, const QString& gioMessage)
{
    // GIO's own message ("Operation not supported", "Error resolving ...") names no cause a
    // user can act on when nothing is set to open the address.
    if (url.isLocalFile()) {
        GObjectPtr<GFile> file(g_file_new_for_path(FileNames::pathBytes(url).constData()));
        if (!g_file_query_exists(file.get(), nullptr))
            return QObject::tr("The file is not there any more.");
        GObjectPtr<GAppInfo> handler(g_file_query_default_handler(file.get(), nullptr, nullptr));
        if (!handler) {
            GObjectPtr<GFileInfo> info(g_file_query_info(file.get(),
                G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
            const char* type = info ? g_file_info_get_content_type(info.get()) : nullptr;
            GCharPtr description(type ? g_content_type_get_description(type) : nullptr);
            return description ? QObject::tr("No application is set to open files of this type "
                                             "(%1).")
                                     .arg(QString::fromUtf8(description.get()))
                               : QObject::tr("No application is set to open this file.");
        }
    } else {
        const QString scheme = url.scheme().toLower();
        GObjectPtr<GAppInfo> handler(
            g_app_info_get_default_for_uri_scheme(scheme.toUtf8().constData()));
        if (!handler) {
            if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
                return QObject::tr("No web browser is set on this computer.");
            return QObject::tr("No application is set to open \u201c%1:\u201d addresses.")
                .arg(scheme);
        }
    }
    return QObject::tr("It could not be opened: %1").arg(gioMessage);
}

bool LinuxWorkspace::openFile(
    const QString& filePath, const QString& applicationPath, QString* error)
{
    return start(applicationPath, { filePath }, error);
}

bool LinuxWorkspace::openFileWithApplicationNamed(
    const QString& filePath, const QString& applicationName)
{
    const QString path = applicationPathForName(applicationName);
    QString error;
    // An unknown name stops before openFile, so the error text in the log line is then empty.
    if (path.isEmpty() || !openFile(filePath, path, &error)) {
        ORVEX_WARN() << "could not open" << filePath << "with" << applicationName << error;
        return false;
    }
    return true;
}

// Blocks the caller until the file manager answers, for at most 3000 ms in the call itself. False
// means that nothing was shown through this route and selectFile should try another.
bool LinuxWorkspace::revealOverDBus(const QString& method, const QString& path)
{
    if (!hasSessionBus())
        return false;
    GError* busError = nullptr;
    GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &busError));
    if (!bus) {
        ORVEX_LOG() << "no session bus:" << takeMessage(busError);
        return false;
    }
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    // The "^as" format reads the array up to its null end, so the terminator is required. The last
    // "s" is the startup id that both methods take.
    const gchar* uris[] = { uri.constData(), nullptr };
    GError* callError = nullptr;
    // The call takes over the floating parameter value, so only the reply needs an owner.
    GVariantPtr reply(g_dbus_connection_call_sync(bus.get(), "org.freedesktop.FileManager1",
        "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
        method.toLatin1().constData(), g_variant_new("(^ass)", uris, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, &callError));
    if (!reply) {
        ORVEX_LOG() << "no file manager on the session bus:" << takeMessage(callError);
        return false;
    }
    return true;
}

bool LinuxWorkspace::selectFile(const QString& filePath, const QString& rootFolder)
{
    if (filePath.isEmpty() ? revealOverDBus(QStringLiteral("ShowFolders"), rootFolder)
                           : revealOverDBus(QStringLiteral("ShowItems"), filePath))
        return true;
    const QString folder = filePath.isEmpty() ? rootFolder : QFileInfo(filePath).absolutePath();
    QString error;
    if (openUrl(FileNames::toUrl(folder), &error))
        return true;
    ORVEX_WARN() << error;
    return false;
}

QIcon LinuxWorkspace::windowIcon(quint32 window) const
{
    const auto cached = m_windowIcons.constFind(window);
    if (cached != m_windowIcons.cend())
        return *cached;
    const QImage image = m_clients->windowIcon(window);
    const QIcon icon = image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
    // A null icon is stored too, so a window without a picture is not asked again.
    // readRunningApplications drops the element once the window has gone.
    m_windowIcons.insert(window, icon);
    return icon;
}

// One cache serves desktop entries and file types alike, keyed by icon name; a null icon is kept
// as well.
QIcon LinuxWorkspace::entryIcon(const QString& iconName) const
{
    const auto cached = m_iconCache.constFind(iconName);
    if (cached != m_iconCache.cend())
        return *cached;
    const QIcon icon = DesktopEntryIndex::iconNamed(iconName);
    m_iconCache.insert(iconName, icon);
    return icon;
}

QString LinuxWorkspace::firstThemeIcon(const QStringList& names) const
{
    // Files of one type share the list, and asking the theme is the costly part of a cell.
    const QString key = names.join(QLatin1Char('\n'));
    const auto cached = m_themeIconChoice.constFind(key);
    if (cached != m_themeIconChoice.cend())
        return *cached;
    // The order of names decides. If the theme lacks "text-x-python" but has "text-x-generic",
    // that list gives the second. An empty choice is stored too, which spares asking again for a
    // list the theme cannot serve.
    const auto found = std::find_if(names.cbegin(), names.cend(), QIcon::hasThemeIcon);
    const QString choice = found == names.cend() ? QString() : *found;
    m_themeIconChoice.insert(key, choice);
    return choice;
}

QIcon LinuxWorkspace::iconForFile(const QString& path) const
{
    // An untrusted launcher shows as the file it is, not as what it claims to be.
    if (isDesktopEntry(path) && LauncherTrust::instance()->isTrusted(path)) {
        if (const auto entry = m_entries->entryForPath(path))
            return entryIcon(entry->iconName);
    }
    GObjectPtr<GFile> file(g_file_new_for_path(FileNames::encode(path).constData()));
    GObjectPtr<GFileInfo> info(g_file_query_info(
        file.get(), G_FILE_ATTRIBUTE_STANDARD_ICON, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    if (info) {
        GIcon* icon = g_file_info_get_icon(info.get());
        if (icon && G_IS_THEMED_ICON(icon)) {
            QStringList names;
            for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon));
                 name && *name; ++name)
                names.append(QString::fromUtf8(*name));
            if (const QString themeName = firstThemeIcon(names); !themeName.isEmpty())
                return entryIcon(themeName);
        }
    }
    return entryIcon(
        FileNames::isDirectory(path) ? QStringLiteral("folder") : QStringLiteral("text-x-generic"));
}

QString LinuxWorkspace::displayName(const QString& path) const
{
    if (isDesktopEntry(path) && LauncherTrust::instance()->isTrusted(path)) {
        if (const auto entry = m_entries->entryForPath(path); entry && !entry->name.isEmpty())
            return entry->name;
    }
    GObjectPtr<GFile> file(g_file_new_for_path(FileNames::encode(path).constData()));
    GObjectPtr<GFileInfo> info(g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME,
        G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    if (info) {
        if (const char* name = g_file_info_get_display_name(info.get()))
            return QString::fromUtf8(name);
    }
    return QFileInfo(path).fileName();
}
