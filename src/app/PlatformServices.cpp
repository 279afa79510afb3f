#include "app/PlatformServices.h"

#include "chrome/Alert.h"
#include "foundation/Log.h"
#include "messaging/CompanionHandOff.h"
#include "messaging/SingleInstance.h"
#include "platform/UserNotices.h"
#include "settings/ActivationTriggers.h"

// Each Linux service adds its include and its install line here.
#include "platform/NoOverlaySurfaces.h"
#include "platform/linux/AutostartLoginItems.h"
#include "platform/linux/EvdevTouchpads.h"
#include "platform/linux/FileBookmarks.h"
#include "platform/linux/FreedesktopNotices.h"
#include "platform/linux/GioLaunchServices.h"
#include "platform/linux/GioLauncherTrust.h"
#include "platform/linux/GioUrlSchemes.h"
#include "platform/linux/InputDeviceAccessibility.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/NoNativeWindows.h"
#include "platform/linux/PlistPreferences.h"
#include "platform/linux/PortalGlobalShortcuts.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/UrlHandOffProcess.h"
#include "platform/linux/X11ClientList.h"
#include "platform/linux/X11CompositorWatch.h"
#include "platform/linux/X11KeyboardFocus.h"
#include "platform/linux/X11MouseButtonState.h"
#include "platform/linux/X11WindowMapping.h"
#include "platform/linux/X11WindowShape.h"
#include "platform/linux/XInputMonitor.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbHotKeyRegistrar.h"
#include "platform/linux/wayland/LayerShellOverlay.h"
#include "platform/linux/wayland/WaylandCompositorWatch.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "platform/linux/wayland/WlrForeignToplevels.h"

PlatformServices::PlatformServices()
    : m_inputConnection(std::make_unique<XcbConnection>())
    , m_clientListConnection(std::make_unique<XcbConnection>())
    , m_clientList(std::make_unique<X11ClientList>(m_clientListConnection.get()))
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        m_wayland = std::make_unique<WaylandConnection>();
    // Order matters: a service may use those installed before it.
    install<Preferences>(std::make_unique<PlistPreferences>());
    install<Screens>(std::make_unique<QtScreens>());
    install<LoginItems>(std::make_unique<AutostartLoginItems>());
    install<Accessibility>(std::make_unique<InputDeviceAccessibility>());
    install<UrlSchemes>(urlSchemes());
    install<MouseButtonState>(std::make_unique<X11MouseButtonState>());
    install<KeyboardFocus>(std::make_unique<X11KeyboardFocus>());
    install<Bookmarks>(std::make_unique<FileBookmarks>());
    install<UserNotices>(std::make_unique<FreedesktopNotices>(&PlatformServices::showAlert));
    install<LaunchServices>(std::make_unique<GioLaunchServices>());
    install<LauncherTrust>(std::make_unique<GioLauncherTrust>());
    install<NativeWindows>(nativeWindows());
    install<Workspace>(std::make_unique<LinuxWorkspace>(
        m_clientList.get(), UrlHandOffProcess::locateHelper(), NativeWindows::instance()));
    if (m_wayland) {
        install<CompositorWatch>(std::make_unique<WaylandCompositorWatch>());
        install<OverlaySurfaces>(std::make_unique<LayerShellOverlay>(m_wayland.get()));
    } else {
        install<CompositorWatch>(std::make_unique<X11CompositorWatch>());
        install<OverlaySurfaces>(
            std::make_unique<NoOverlaySurfaces>(QStringLiteral("not a Wayland session")));
    }
    install<WindowShape>(std::make_unique<X11WindowShape>());
    install<WindowMapping>(std::make_unique<X11WindowMapping>());
    // Input listening and the global shortcut share one X connection.
    install<InputMonitor>(std::make_unique<XInputMonitor>(
        m_inputConnection.get(), std::make_unique<EvdevTouchpads>()));
    install<HotKeyRegistrar>(std::make_unique<XcbHotKeyRegistrar>(m_inputConnection.get()));
    auto desktopShortcuts = std::make_unique<PortalGlobalShortcuts>(
        QDBusConnection::sessionBus(), ActivationTriggers::kShortcutPreferenceKey);
    m_desktopShortcuts = desktopShortcuts.get();
    install<DesktopShortcuts>(std::move(desktopShortcuts));
    // Further services go here.
}

void PlatformServices::startDesktopShortcuts()
{
    m_desktopShortcuts->start();
}

std::unique_ptr<UrlSchemes> PlatformServices::urlSchemes()
{
    // The helper keeps GIO's application database out of this long-running process.
    const QString helper = UrlHandOffProcess::locateHelper();
    std::unique_ptr<UrlSchemes> system;
    if (!helper.isEmpty()) {
        system = std::make_unique<UrlHandOffProcess>(helper);
    } else {
        ORVEX_WARN() << "orvex-url-handoff is missing: URLs are handed over in this process";
        system = std::make_unique<GioUrlSchemes>();
    }
    const QString toolkitKey = QStringLiteral("toolkit-")
        + SingleInstance::keyForDisplay(qEnvironmentVariable("DISPLAY"));
    return std::make_unique<CompanionHandOff>(QStringLiteral("orvex-toolkit-com"), toolkitKey,
        std::move(system), [](const QString& text) {
            UserNotices::instance()->tell(QObject::tr("Orvex Toolkit did nothing"), text);
        });
}

std::unique_ptr<NativeWindows> PlatformServices::nativeWindows()
{
    if (!m_wayland)
        return std::make_unique<NoNativeWindows>(QStringLiteral("not a Wayland session"));
    return std::make_unique<WlrForeignToplevels>(m_wayland.get());
}

PlatformServices::~PlatformServices()
{
    // The last installed may use the earlier ones until it is gone.
    while (!m_installed.empty())
        m_installed.pop_back();
}

void PlatformServices::showAlert(const QString& summary, const QString& reason)
{
    auto* alert = new Alert;
    alert->setMessageText(summary);
    alert->setInformativeText(reason);
    alert->addButton(QObject::tr("OK"));
    alert->presentModeless();
}
