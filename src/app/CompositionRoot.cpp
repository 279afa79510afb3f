#include "app/CompositionRoot.h"

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/DesktopEntryInstaller.h"
#include "app/LazySettingsWindow.h"
#include "app/ListFileCommands.h"
#include "app/OrvexApplication.h"
#include "app/PlatformServices.h"
#include "app/SessionBusService.h"
#include "app/TranslationLoader.h"
#include "app/UnixSignalWatcher.h"
#include "chrome/ApplicationAccessible.h"
#include "controllers/FirstShowingPreparation.h"
#include "controllers/RingWindowController.h"
#include "controllers/RingWindowPool.h"
#include "editors/EditorRunners.h"
#include "foundation/AtomicFileWriter.h"
#include "foundation/Log.h"
#include "foundation/LogFile.h"
#include "messaging/IncomingUrlPolicy.h"
#include "messaging/SingleInstance.h"
#include "platform/DesktopShortcuts.h"
#include "preferences/QtDialogPresenter.h"
#include "settings/TriggerAvailability.h"

#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

// Orvex speaks X11. A Wayland session still has XWayland, which is where it must run.
bool chooseX11()
{
    // Qt reads this variable while the application object is constructed, so the choice has to be
    // made before that. Unset and "xcb" go on to the display check; another value such as
    // "offscreen" skips it.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "xcb")
        return true; // somebody asked for something else on purpose (tests: offscreen)
    if (qgetenv("XDG_SESSION_TYPE") == "wayland")
        std::fputs("orvex: Wayland session: running on XWayland\n", stderr);
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("orvex: no X display (DISPLAY is not set); start it from an X11 desktop "
                   "session.\n",
            stderr);
        return false;
    }
    return true;
}

// --show-ring needs no display connection of its own: the running orvex has one.
int showRingInTheRunningOrvex(const QStringList& urls)
{
    const QString key = SingleInstance::keyForDisplay(qEnvironmentVariable("DISPLAY"));
    if (SingleInstance::runningProcessId(key) == 0) {
        std::fputs("orvex: orvex is not running on this display: start it first\n", stderr);
        return 1;
    }
    SingleInstance running(key);
    if (!urls.isEmpty() && !running.sendToRunningInstance(urls))
        return 1;
    return running.showRingInRunningInstance() ? 0 : 1;
}

// Answers what needs no orvex of this process: a command line not understood, the options
// that only print, and requests for the running orvex. Nothing, or the exit code.
std::optional<int> answeredOnTheCommandLine(const CommandLine& line)
{
    if (!line.error.isEmpty()) {
        std::fprintf(
            stderr, "orvex: %s\n%s\n", qPrintable(line.error), qPrintable(CommandLine::usage()));
        return 2;
    }
    if (line.version)
        std::printf("orvex %s\n", ORVEX_VERSION);
    if (line.help)
        std::fputs(qPrintable(CommandLine::helpText()), stdout);
    std::fflush(stdout);
    if (line.isAnsweredHere())
        return 0;
    if (line.showRing && !line.worksOnTheList())
        return showRingInTheRunningOrvex(line.urls);
    return std::nullopt;
}

// --import and --export, then --show-ring when it was asked too.
int workOnTheList(const CommandLine& line)
{
    {
        PlatformServices services;
        if (!line.importFile.isEmpty()) {
            if (const int code = ListFileCommands::importMenus(line.importFile); code != 0)
                return code;
        }
        if (!line.exportFile.isEmpty()) {
            if (const int code = ListFileCommands::exportList(line.exportFile); code != 0)
                return code;
        }
    }
    return line.showRing ? showRingInTheRunningOrvex(line.urls) : 0;
}

} // namespace

int CompositionRoot::run(int argc, char** argv)
{
    // A write past a file-size limit then fails and is reported instead of ending orvex.
    AtomicFileWriter::ignoreFileSizeSignal();
    const CommandLine commandLine = CommandLine::parse(argc, argv);
    if (const std::optional<int> exitCode = answeredOnTheCommandLine(commandLine))
        return *exitCode;
    if (!chooseX11())
        return 1;

    ApplicationAccessible::installFactory();
    OrvexApplication app(argc, argv);
    OrvexApplication::setApplicationName(QStringLiteral("orvex"));
    OrvexApplication::setOrganizationName(QString());
    OrvexApplication::setQuitOnLastWindowClosed(false);
    TranslationLoader translation(QLocale::system(), TranslationLoader::defaultFolders());
    translation.install(app);
    if (commandLine.worksOnTheList())
        return workOnTheList(commandLine);

    const QStringList& urls = commandLine.urls;
    SingleInstance instance(SingleInstance::keyForDisplay(qEnvironmentVariable("DISPLAY")));
    if (!instance.claim()) {
        if (!instance.claimError().isEmpty())
            return 1;
        if (urls.isEmpty()) {
            ORVEX_LOG() << "orvex is already running on this display: showing its settings";
            return instance.activateRunningInstance() ? 0 : 1;
        }
        if (!instance.sendToRunningInstance(urls))
            return 1;
        ORVEX_LOG() << "handed the URL to the running orvex";
        return 0;
    }
    // The running orvex: started by the desktop, it has no terminal to write to.
    LogFile::installAndSilenceChildren(
        LogFile::defaultPath(QStringLiteral("orvex.log")), QStringLiteral("orvex"));
    for (const QString& url : urls) {
        ORVEX_LOG() << "received" << SingleInstance::describeUrl(url);
        instance.enqueueUrl(url);
    }

    PlatformServices services;
    EditorRunners::install();
    QtDialogPresenter dialogs;
    DialogPresenter::setInstance(&dialogs);
    DesktopEntryInstaller desktopEntry;
    desktopEntry.install(OrvexApplication::applicationFilePath());

    // The parts below are torn down in reverse: the delegate and its rings before the pool
    // of ring windows, the windows before the services they use.
    RingWindowPool ringWindows;
    const MainRingControllerFactory makeRingController
        = [&ringWindows] { return std::make_unique<RingWindowController>(ringWindows); };
    const SettingsWindowFactory makeSettingsWindow
        = [] { return std::make_unique<LazySettingsWindow>(); };
    AppDelegate delegate({ makeRingController, makeSettingsWindow }, &instance);
    QObject::connect(
        &app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);

    UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &UnixSignalWatcher::signalReceived, &app, [](int signal) {
        ORVEX_LOG() << "quitting on signal" << signal;
        QCoreApplication::quit();
    });

    QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
    // Once the tray icon and the shortcut are up: nothing on the way to them waits for it.
    FirstShowingPreparation preparation(
        ringWindows, [&delegate] { return delegate.windowController() != nullptr; });
    preparation.start(FirstShowingPreparation::kDelayAfterLaunch);
    SessionBusService bus([&delegate] { delegate.showRingAtPointer(); });
    QObject::connect(DesktopShortcuts::instance(), &DesktopShortcuts::activated, &delegate,
        &AppDelegate::showRingAtPointer);
    // After the launch sequence, which the bus's first caller may otherwise overtake.
    QTimer::singleShot(0, &bus, [&bus, &services] {
        bus.start();
        // An X11 session has the grabbed shortcut; Wayland's native windows never see it.
        if (TriggerAvailability::isWaylandSession())
            services.startDesktopShortcuts();
    });
    return OrvexApplication::exec();
}
