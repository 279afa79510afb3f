#include "app/AppDelegate.h"

#include "app/CompanionVersionCheck.h"
#include "app/ShellScriptVerifier.h"
#include "app/StatusItem.h"
#include "foundation/Log.h"
#include "foundation/MainQueue.h"
#include "foundation/StoredNames.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "messaging/QuitRequestLedger.h"
#include "messaging/SentScriptLedger.h"
#include "messaging/SingleInstance.h"
#include "messaging/TerminateConfirmation.h"
#include "platform/Accessibility.h"
#include "platform/InputMonitor.h"
#include "platform/OverlaySurfaces.h"
#include "platform/Preferences.h"
#include "platform/Screens.h"
#include "settings/ActivationTriggers.h"
#include "settings/AppSettings.h"
#include "settings/ShowRequests.h"
#include "settings/TriggerAvailability.h"

#include <QCoreApplication>

namespace {

// A frame holds its left and top edges and not its right and bottom ones, so neighbouring
// screens never both claim one point.
bool frameHolds(const QRectF& frame, QPointF point)
{
    // QRectF::contains would accept the right and bottom edges too. With screens at x 0 and 1920,
    // the first 1920 wide, a point at x = 1920 belongs to the second alone.
    return point.x() >= frame.left() && point.x() < frame.left() + frame.width()
        && point.y() >= frame.top() && point.y() < frame.top() + frame.height();
}

} // namespace

AppDelegate::AppDelegate(Factories factories, SingleInstance* incomingUrls, QObject* parent)
    : QObject(parent)
    , m_factories(std::move(factories))
    , m_incomingUrls(incomingUrls)
{ }

AppDelegate::~AppDelegate()
{
    KTSchemeCommunicationCenter::defaultCenter().removeObserver(this);
}

void AppDelegate::applicationDidFinishLaunching()
{
    // Unhiding without activation has no counterpart here: nothing is hidden at start.
    makeTrustedIfNeccessary();
    // Before the handlers start: the window hears of a shortcut refused at launch.
    if (m_factories.settingsWindow)
        m_settingsWindowController = m_factories.settingsWindow();
    AppSettings::sharedInstance().startHandlers();

    m_statusItem = std::make_unique<StatusItem>();
    connect(m_statusItem.get(), &StatusItem::clicked, this, &AppDelegate::statusItemClicked);
    connect(m_statusItem.get(), &StatusItem::quitRequested, this, &QCoreApplication::quit);
    if (!m_statusItem->isShownInTray()) {
        ORVEX_LOG() << "no system tray: the icon appears when a tray starts;"
                    << (TriggerAvailability::shortcutWorks()
                               ? "the shortcut works meanwhile"
                               : "start orvex again to open its settings");
    }

    AppSettings& settings = AppSettings::sharedInstance();
    connect(&settings.triggers(), &ActivationTriggers::showRequested, this,
        &AppDelegate::orvexShouldShow);
    connect(&settings.triggers(), &ActivationTriggers::hideRequested, this,
        &AppDelegate::orvexShouldHide);

    if (!settings.launchedBefore()) {
        showSettingsWindow();
        settings.setLaunchedBefore(true);
    }

    KTSchemeCommunicationCenter& channel = KTSchemeCommunicationCenter::defaultCenter();
    channel.setUrlSchemeForReceiving(QStringLiteral("orvex-com"));
    channel.setUrlSchemeOfRecipient(QStringLiteral("orvex-toolkit-com"));
    channel.addObserver(
        this, [this](const KTRemoteAction& action) { return verifyShellScriptAction(action); },
        StoredNames::kVerifyShellScriptAction);
    channel.addObserver(
        this,
        [](const KTRemoteAction& action) {
            return TerminateConfirmation::answer(
                action, QuitRequestLedger::shared(), SentScriptLedger::now());
        },
        TerminateConfirmation::kQuestionName);
    // URLs that came with the launch waited for the channel's schemes and observers.
    if (m_incomingUrls) {
        m_incomingUrls->setUrlHandler([this](const QString& url) { handleURLEvent(url); });
        m_incomingUrls->setActivationHandler([this] { showSettingsWindow(); });
        m_incomingUrls->setShowRingHandler([this] { showRingAtPointer(); });
    }
    m_companionVersionCheck = std::make_unique<CompanionVersionCheck>(channel);
    MainQueue::asyncAfter(
        std::chrono::seconds(1), this, [this] { m_companionVersionCheck->run(); });

    ORVEX_LOG() << "launch finished";
}

void AppDelegate::applicationWillTerminate()
{
    Preferences::instance()->synchronize();
    KTSchemeCommunicationCenter& channel = KTSchemeCommunicationCenter::defaultCenter();
    if (channel.isRecipientReachable())
        channel.sendAction(KTRemoteAction(QStringLiteral("terminate")));
}

void AppDelegate::makeTrustedIfNeccessary()
{
    // Missing trust is only logged with its reason; the launch goes on either way.
    QString reason;
    if (!Accessibility::instance()->isTrusted(&reason))
        ORVEX_LOG() << "we're not trusted:" << reason;
}

void AppDelegate::statusItemClicked()
{
    showSettingsWindow();
}

void AppDelegate::showSettingsWindow()
{
    if (!m_settingsWindowController)
        return;
    m_settingsWindowController->centerWindow();
    m_settingsWindowController->showWindow();
    m_settingsWindowController->bringToFront();
}

QPointF AppDelegate::mouseLocation()
{
    // Over the compositor's own surfaces the toolkit does not see the pointer.
    if (const auto overOverlay = OverlaySurfaces::instance()->pointerLocation())
        return *overOverlay;
    return InputMonitor::instance()->mouseLocation();
}

QPointF AppDelegate::showPoint(QPointF mouseLocation, MenuPosition menuPosition)
{
    if (menuPosition != MenuPosition::ScreenCentre)
        return mouseLocation;
    for (const QRect& screen : Screens::instance()->frames()) {
        const QRectF frame(screen);
        if (frameHolds(frame, mouseLocation))
            return { frame.x() + 0.5 * frame.width(), frame.y() + 0.5 * frame.height() };
    }
    return mouseLocation;
}

void AppDelegate::orvexShouldShow(const ShowRequest& request)
{
    const bool shortcut = request.trigger == ShowRequest::Trigger::Shortcut;
    // The key press carries the pointer already: no round trip to the server for it.
    const QPointF point = showPoint(request.location.value_or(mouseLocation()),
        AppSettings::sharedInstance().menuPositionSettings());

    const bool insideVisibleRing = m_windowController
        && frameHolds(m_windowController->windowFrame(), point)
        && m_windowController->windowVisible();
    if (!insideVisibleRing) {
        if (!m_windowController && m_factories.ringController) {
            m_windowController = m_factories.ringController();
            connect(m_windowController.get(), &MainRingController::didDisappear, this,
                &AppDelegate::ringWindowDidDisappear);
        }
        if (m_windowController)
            m_windowController->showWindowAtScreenPosition(point);
        return;
    }
    if (shortcut)
        m_windowController->hideWindow(true);
}

void AppDelegate::showRingAtPointer()
{
    orvexShouldShow(ShowRequest { ShowRequest::Trigger::Shortcut, {} });
}

void AppDelegate::orvexShouldHide()
{
    if (m_windowController && !m_windowController->mouseHoveringOverMenu()
        && m_windowController->windowVisible())
        m_windowController->hideWindow(true, true);
}

void AppDelegate::ringWindowDidDisappear()
{
    if (!m_windowController)
        return;
    // The controller says this from its own code: let it return before it goes.
    std::shared_ptr<MainRingController> leaving(m_windowController.release());
    QMetaObject::invokeMethod(
        this, [leaving] {}, Qt::QueuedConnection);
}

void AppDelegate::handleURLEvent(const QString& urlString)
{
    KTSchemeCommunicationCenter::defaultCenter().handleUrlString(urlString);
}

std::optional<KTRemoteAction> AppDelegate::verifyShellScriptAction(const KTRemoteAction& action)
{
    return ShellScriptVerifier().verifyShellScriptAction(action);
}
