#pragma once

#include "app/SettingsWindowPresenter.h"
#include "controllers/MainRingController.h"
#include "messaging/KTRemoteAction.h"
#include "settings/SettingValues.h"

#include <QObject>
#include <QPointF>

#include <memory>
#include <optional>

class CompanionVersionCheck;
class SingleInstance;
class StatusItem;
struct ShowRequest;

// Starts every subsystem in a fixed order once the application has launched, owns the tray
// icon and the settings window for the whole run and the main ring controller for one
// appearance of the ring, turns show and hide requests into calls on that controller and
// hands incoming URLs to the companion channel.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    struct Factories
    {
        MainRingControllerFactory ringController;
        SettingsWindowFactory settingsWindow;
    };

    // incomingUrls, when given, delivers the URLs other orvex processes hand over and their
    // requests to show the settings window.
    explicit AppDelegate(
        Factories factories, SingleInstance* incomingUrls = nullptr, QObject* parent = nullptr);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    void makeTrustedIfNeccessary();

    void statusItemClicked();
    void orvexShouldShow(const ShowRequest& request);
    void orvexShouldHide();
    void ringWindowDidDisappear();
    // What the shortcut does, for the requests that carry no key press: `orvex --show-ring`,
    // the session bus, the desktop's global shortcuts.
    void showRingAtPointer();
    // An orvex-com URL that reached this instance; a null string is handed on as well.
    void handleURLEvent(const QString& urlString);
    // The companion's "verifyApplescript": the reply, or none for a script not saved.
    std::optional<KTRemoteAction> verifyShellScriptAction(const KTRemoteAction& action);

    MainRingController* windowController() const { return m_windowController.get(); }
    SettingsWindowPresenter* settingsWindowController() const
    {
        return m_settingsWindowController.get();
    }
    StatusItem* statusItem() const { return m_statusItem.get(); }

    // Where a show request puts the ring for the pointer at mouseLocation.
    static QPointF showPoint(QPointF mouseLocation, MenuPosition menuPosition);

private:
    static QPointF mouseLocation();
    void showSettingsWindow();

    Factories m_factories;
    SingleInstance* m_incomingUrls;
    std::unique_ptr<MainRingController> m_windowController;
    std::unique_ptr<SettingsWindowPresenter> m_settingsWindowController;
    std::unique_ptr<StatusItem> m_statusItem;
    std::unique_ptr<CompanionVersionCheck> m_companionVersionCheck;
};
