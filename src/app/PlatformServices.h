#pragma once

#include <QString>

#include <memory>
#include <vector>

class NativeWindows;
class PortalGlobalShortcuts;
class UrlSchemes;
class WaylandConnection;
class X11ClientList;
class XcbConnection;

// The Linux implementations of the platform services, created in dependency order and
// installed as the process-wide instances for as long as this object lives.
class PlatformServices
{
public:
    PlatformServices();
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    // The desktop's shortcut portal, asked only in a Wayland session, once the launch is done.
    void startDesktopShortcuts();

private:
    static std::unique_ptr<UrlSchemes> urlSchemes();
    std::unique_ptr<NativeWindows> nativeWindows();
    // Where no notification service answers, the ring's own alert tells of a failure.
    static void showAlert(const QString& summary, const QString& reason);

    struct Installed
    {
        virtual ~Installed() = default;
    };

    template<class Service, class Implementation>
    void install(std::unique_ptr<Implementation> implementation)
    {
        struct Holder : Installed
        {
            explicit Holder(std::unique_ptr<Implementation> i)
                : service(std::move(i))
            {
                Service::setInstance(service.get());
            }
            ~Holder() override { Service::setInstance(nullptr); }
            std::unique_ptr<Implementation> service;
        };
        m_installed.push_back(std::make_unique<Holder>(std::move(implementation)));
    }

    // The X connections and what reads them outlive every service that uses them.
    std::unique_ptr<XcbConnection> m_inputConnection;
    std::unique_ptr<XcbConnection> m_clientListConnection;
    std::unique_ptr<X11ClientList> m_clientList;
    // In a Wayland session, our own connection to the compositor, beside XWayland's.
    std::unique_ptr<WaylandConnection> m_wayland;
    std::vector<std::unique_ptr<Installed>> m_installed;
    PortalGlobalShortcuts* m_desktopShortcuts = nullptr;
};
