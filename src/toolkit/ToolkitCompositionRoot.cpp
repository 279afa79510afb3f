#include "toolkit/ToolkitCompositionRoot.h"

#include "foundation/Log.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "messaging/SingleInstance.h"
#include "platform/linux/GioUrlSchemes.h"
#include "platform/linux/PlistPreferences.h"
#include "platform/linux/X11ClientList.h"
#include "platform/linux/X11ProcessWindows.h"
#include "platform/linux/XcbConnection.h"
#include "toolkit/CompanionProtocol.h"
#include "toolkit/OrvexHandOff.h"
#include "toolkit/ProcessTerminator.h"
#include "toolkit/ScriptRunner.h"
#include "toolkit/ToolkitLog.h"
#include "toolkit/ToolkitSettings.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Orvex's absence is noticed at the next tick, so up to two seconds late.
constexpr int kOrvexCheckIntervalMs = 2000;

// Started by another program, the toolkit must not hold that program's pipes open: it writes
// to its log file instead, and reads nothing.
void detachFromLauncher()
{
    // Close-on-exec keeps this descriptor out of child processes; the copies dup2() makes on 0, 1
    // and 2 do not carry the flag and stay open in them.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0)
        return;
    ::dup2(null, STDIN_FILENO);
    // A terminal is kept, so a toolkit started by hand still shows its messages there.
    if (::isatty(STDOUT_FILENO) != 1)
        ::dup2(null, STDOUT_FILENO);
    if (::isatty(STDERR_FILENO) != 1)
        ::dup2(null, STDERR_FILENO);
    ::close(null);
}

QString orvexPreferencesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/orvex/preferences.plist");
}

} // namespace

int ToolkitCompositionRoot::run(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvex-toolkit"));
    ToolkitLog::install(ToolkitLog::defaultPath());
    detachFromLauncher();

    const QString display = SingleInstance::keyForDisplay(qEnvironmentVariable("DISPLAY"));
    const QString orvexKey = display;
    const QStringList urls = SingleInstance::urlArguments(QCoreApplication::arguments());
    SingleInstance instance(
        QStringLiteral("toolkit-") + display, nullptr, QStringLiteral("orvex-toolkit"));
    if (!instance.claim()) {
        if (!instance.claimError().isEmpty())
            return 1;
        if (urls.isEmpty())
            return 0;
        if (!instance.sendToRunningInstance(urls))
            return 1;
        ORVEX_LOG() << "handed the URL to the running toolkit";
        return 0;
    }
    ORVEX_LOG() << "orvex-toolkit started";
    for (const QString& url : urls)
        instance.enqueueUrl(url);

    PlistPreferences preferences(orvexPreferencesPath());
    Preferences::setInstance(&preferences);
    GioUrlSchemes system;
    OrvexHandOff handOff(orvexKey, system);
    UrlSchemes::setInstance(&handOff);
    XcbConnection x11;
    X11ClientList clients(&x11);
    X11ProcessWindows windows(&clients);
    ProcessWindows::setInstance(&windows);

    ScriptRunner scripts;
    ProcessTerminator terminator([orvexKey] { return SingleInstance::runningProcessId(orvexKey); });
    KTSchemeCommunicationCenter& channel = KTSchemeCommunicationCenter::defaultCenter();
    channel.setUrlSchemeForReceiving(QStringLiteral("orvex-toolkit-com"));
    channel.setUrlSchemeOfRecipient(OrvexHandOff::kOrvexScheme);
    CompanionProtocol protocol(
        channel,
        [&scripts](int number, const QString& script) {
            scripts.setTimeLimit(ToolkitSettings::scriptTimeLimit());
            scripts.run(number, script);
        },
        [&terminator](qint64 pid, bool application) { terminator.terminate(pid, application); },
        [&instance, orvexKey] {
            const qint64 sender = instance.senderProcessId();
            return sender != 0 && sender == SingleInstance::runningProcessId(orvexKey);
        });
    QObject::connect(&protocol, &CompanionProtocol::quitRequested, &app, &QCoreApplication::quit,
        Qt::QueuedConnection);

    instance.setUrlHandler([&channel](const QString& url) { channel.handleUrlString(url); });
    instance.setActivationHandler([] { ORVEX_LOG() << "the toolkit has no window to show"; });

    // With orvex gone nothing can be confirmed any more, and nobody would tell the toolkit to
    // quit: it goes once what it started has ended.
    QTimer orvexCheck;
    QObject::connect(&orvexCheck, &QTimer::timeout, &app, [&] {
        if (SingleInstance::runningProcessId(orvexKey) != 0 || scripts.runningCount() > 0
            || protocol.pendingVerifications() > 0)
            return;
        ORVEX_LOG() << "orvex is not running: the toolkit quits";
        QCoreApplication::quit();
    });
    orvexCheck.start(kOrvexCheckIntervalMs);

    const int status = QCoreApplication::exec();
    ORVEX_LOG() << "orvex-toolkit quits";
    channel.removeObserver(&protocol);
    Preferences::setInstance(nullptr);
    UrlSchemes::setInstance(nullptr);
    ProcessWindows::setInstance(nullptr);
    return status;
}
