/*
 * Takes a run from the command line to the event loop, with several early ways out: an answer
 * printed without a display, an error when no display is set, or a request passed to an orvex that
 * already holds this display. A process that gets past the instance check builds the services, the
 * desktop entry and the delegate, and then enters the loop. These objects are locals of run(), so
 * the order of their declarations also fixes their lifetimes.
 */
#include "app/CompositionRoot.h"

#include "app/AppDelegate.h"
#include "app/DesktopEntryInstaller.h"
#include "app/LazySettingsWindow.h"
#include "app/OrvexApplication.h"
#include "app/PlatformServices.h"
#include "app/UnixSignalWatcher.h"
#include "controllers/RingWindowController.h"
#include "controllers/RingWindowPool.h"
#include "editors/EditorRunners.h"
#include "foundation/AtomicFileWriter.h"
#include "foundation/Log.h"
#include "messaging/IncomingUrlPolicy.h"
#include "messaging/SingleInstance.h"
#include "preferences/QtDialogPresenter.h"

#include <QTimer>

#include <cstdio>
#include <cstring>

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

// --version and --help are answered without a display, for terminals and package checks.
bool answeredOnTheCommandLine(int argc, char** argv)
{
    // An option counts just when it is the sole argument; "orvex --version x" goes on to a normal
    // start.
    if (argc != 2)
        return false;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("orvex %s\n", ORVEX_VERSION);
        return true;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs("Usage: orvex [URL...]\n"
                   "A ring launcher for X11 desktops; see orvex(1).\n"
                   "  URL        an orvex-com: URL, handed to the running orvex\n"
                   "  --version  print the version and exit\n"
                   "  --help     print this help and exit\n",
            stdout);
        return true;
    }
    return false;
}

} // namespace

int CompositionRoot::run(int argc, char** argv)
{
    // A write past a file-size limit then fails and is reported instead of ending orvex.
    AtomicFileWriter::ignoreFileSizeSignal();
    if (answeredOnTheCommandLine(argc, argv))
        return 0;
    if (!chooseX11())
        return 1;

    // Qt keeps a reference to argc and removes its own options from the arguments, so the URLs are
    // taken from arguments() afterwards.
    OrvexApplication app(argc, argv);
    OrvexApplication::setApplicationName(QStringLiteral("orvex"));
    OrvexApplication::setOrganizationName(QString());
    // Closing the settings window must not end the launcher, which also runs with no window open.
    OrvexApplication::setQuitOnLastWindowClosed(false);

    const QStringList urls = SingleInstance::urlArguments(OrvexApplication::arguments());
    SingleInstance instance(SingleInstance::keyForDisplay(qEnvironmentVariable("DISPLAY")));
    if (!instance.claim()) {
        // A second start without a URL asks for the settings. The exit code is 0 when the request
        // got through, 1 otherwise.
        if (urls.isEmpty()) {
            ORVEX_LOG() << "orvex is already running on this display: showing its settings";
            return instance.activateRunningInstance() ? 0 : 1;
        }
        if (!instance.sendToRunningInstance(urls))
            return 1;
        ORVEX_LOG() << "handed the URL to the running orvex";
        return 0;
    }
    for (const QString& url : urls) {
        ORVEX_LOG() << "received" << SingleInstance::describeUrl(url);
        // No handler is set yet, so these URLs wait in the instance's queue until setUrlHandler()
        // is called.
        instance.enqueueUrl(url);
    }

    // A process that just hands over its request has returned by now and builds none of the
    // services.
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
    // aboutToQuit comes before exec() returns, while the delegate and all it uses still exist.
    QObject::connect(
        &app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);

    UnixSignalWatcher signalWatcher;
    QObject::connect(&signalWatcher, &UnixSignalWatcher::signalReceived, &app, [](int signal) {
        ORVEX_LOG() << "quitting on signal" << signal;
        QCoreApplication::quit();
    });

    // The zero timer fires once the loop runs. A quit() called during launch then takes effect,
    // whereas before exec() it would be lost.
    QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
    return OrvexApplication::exec();
}
