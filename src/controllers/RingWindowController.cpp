#include "controllers/RingWindowController.h"

#include "controllers/CollectionWindowController.h"
#include "controllers/RingDropPolicy.h"
#include "controllers/RingHidePolicy.h"
#include "controllers/RingPlacement.h"
#include "controllers/RingWindowPool.h"
#include "controllers/RunningAppMerge.h"
#include "foundation/Log.h"
#include "foundation/MainQueue.h"
#include "foundation/StoredNames.h"
#include "items/CollectionMenuItem.h"
#include "items/MenuItemArray.h"
#include "platform/KeyboardFocus.h"
#include "platform/Screens.h"
#include "platform/Workspace.h"
#include "ring/RingView.h"
#include "ring/RingWindow.h"
#include "settings/AppSettings.h"

#include <QCoreApplication>
#include <QWindow>

namespace {

AppSettings& settings()
{
    return AppSettings::sharedInstance();
}

bool stillRunning(const RunningApplication& application)
{
    return Workspace::instance()->runningApplications().contains(application);
}

// What the running applications merged into the ring follow.
RunningAppMerge::Settings mergeSettings()
{
    return { settings().blacklistedApplications(), settings().runningAppsStyle(),
        Workspace::instance()->applicationPathForName(StoredNames::kFileManagerRole) };
}

// The first collection that is the one meant, searched through collections in collections too,
// where a collection ring may have stepped.
std::shared_ptr<CollectionMenuItem> collectionWithIdentity(
    const QList<MenuItemPtr>& items, const QString& identity, int depth = 0)
{
    constexpr int kMaxDepth = 32;
    for (const MenuItemPtr& item : items) {
        auto collection = std::dynamic_pointer_cast<CollectionMenuItem>(item);
        if (collection && collection->identity() == identity)
            return collection;
    }
    if (depth >= kMaxDepth)
        return {};
    for (const MenuItemPtr& item : items) {
        if (!item->canHoldSubitems())
            continue;
        if (auto found = collectionWithIdentity(item->subitems(), identity, depth + 1))
            return found;
    }
    return {};
}

} // namespace

RingWindowController::RingWindowController(RingWindowPool& windows, RingClock clock)
    : RingRole(Kind::Main)
    , m_windows(windows)
{
    // Before the list is read: the ring starts without cells.
    m_core = std::make_unique<RingCore>(*this, windows, std::move(clock));
    m_menuItems = std::make_unique<MenuItemArray>();
    m_dropPolicy = std::make_unique<RingDropPolicy>(*m_menuItems);
    observeSettings();
    connect(Workspace::instance(), &Workspace::runningApplicationsChanged, this,
        &RingWindowController::mergeRunningApplications);
}

RingWindowController::~RingWindowController()
{
    m_collectionController.reset();
}

void RingWindowController::observeSettings()
{
    AppSettings* store = &settings();
    connect(store, &AppSettings::runningAppsStyleChanged, this, [this] { refreshItems(true); });
    connect(store, &AppSettings::showFileManagerChanged, this, [this] { refreshItems(true); });
    connect(store, &AppSettings::menuSizeSettingsChanged, this, [this] {
        // A visible ring is resized about its centre; a hidden one takes the size next time.
        if (m_core->alphaValue() > 0)
            showWindowAtScreenPosition(windowFrame().center());
    });
}

// Showing and hiding

void RingWindowController::showWindowAtScreenPosition(QPointF position)
{
    ORVEX_EVENT()
        << QStringLiteral("showing the ring at {%1, %2}").arg(position.x()).arg(position.y());
    // An alert or an editor runs over the ring: it stays where it is, under its dialog,
    // which keeps the keyboard.
    if (!m_core->canClose() && windowVisible())
        return;
    // A collection ring stands over its cell: a ring shown anew elsewhere would leave it
    // behind, over nothing.
    if (m_collectionController && m_collectionController->canClose())
        closeCollection();

    // Shown again while visible, the ring itself is in front, or nothing is where the window
    // manager does not manage the ring: keep the application that was in front before it, so
    // that Escape still returns there.
    const auto frontmost = Workspace::instance()->frontmostApplication();
    const bool ringInFront
        = !frontmost || frontmost->processIdentifier() == QCoreApplication::applicationPid();
    if (!(ringInFront && m_lastFrontmostApp))
        m_lastFrontmostApp = frontmost;

    const qreal side = RingPlacement::ringSide(settings().menuSizeSettings());
    const Screens* screens = Screens::instance();
    const QPointF centre = RingPlacement::clampedCentre(position, side,
        int(screens->frames().size()), QRectF(screens->mainFrame()), settings().swiftMode());
    m_core->placeAndMap(RingPlacement::frameAround(centre, side).toRect());
    refreshItems(true);
    m_core->fadeIn();
}

void RingWindowController::hideWindow(bool reactivatePrevious)
{
    hideWindow(reactivatePrevious, false);
}

void RingWindowController::hideWindow(bool reactivate, bool force)
{
    const bool collectionOpen = m_collectionController != nullptr;
    const RingHidePolicy::Decision decision = RingHidePolicy::decide({ m_core->canClose(),
        collectionOpen, !collectionOpen || m_collectionController->canClose(), force });
    if (decision == RingHidePolicy::Decision::Refuse)
        return;
    if (decision == RingHidePolicy::Decision::CloseCollectionAndHide)
        closeCollection();

    m_core->fadeOut();
    if (reactivate && m_lastFrontmostApp && stillRunning(*m_lastFrontmostApp))
        Workspace::instance()->activate(*m_lastFrontmostApp);
    m_lastFrontmostApp.reset();
}

bool RingWindowController::windowVisible() const
{
    return m_core->alphaValue() > 0.5;
}

bool RingWindowController::mouseHoveringOverMenu() const
{
    RingHidePolicy::Hover hover = m_core->hover();
    hover.collectionOpen = m_collectionController != nullptr;
    hover.overCollection = hover.collectionOpen && m_collectionController->mouseHoveringOverMenu();
    return RingHidePolicy::mouseHoveringOverMenu(hover);
}

QRectF RingWindowController::windowFrame() const
{
    return QRectF(window()->geometry());
}

void RingWindowController::closeButtonClicked()
{
    if (RingHidePolicy::closeButtonMayHide(m_core->menuShownTimestamp(), m_core->now()))
        hideWindow(true);
}

void RingWindowController::ringHidden()
{
    // Posted from the event loop: the owner drops this controller on it, which must not
    // happen inside the animation's own signal. A show request in between cancels it.
    MainQueue::async(this, [this] {
        if (m_core->fading() || m_core->alphaValue() > 0)
            return;
        Q_EMIT didDisappear();
    });
}

void RingWindowController::windowActivated()
{
    // The keyboard stays with an open collection ring.
    if (m_collectionController && m_collectionController->windowVisible())
        KeyboardFocus::instance()->takeFocus(m_collectionController->window()->windowHandle());
}

// Items

void RingWindowController::refreshItems(bool animated)
{
    // The showing right after construction keeps what construction read while the file is
    // as it was: reading it again would only give the same list.
    const bool keepRead = m_itemsAsConstructed && m_menuItems->fileUnchangedSinceRefresh();
    m_itemsAsConstructed = false;
    const bool tookEverything
        = keepRead ? m_menuItems->lastRefreshTookEverything() : m_menuItems->refresh();
    // An open collection ring shows the collection as just read, so that its changes are made
    // to the list that is written.
    if (m_collectionController) {
        if (auto fresh = collectionWithIdentity(
                m_menuItems->menuItems(), m_collectionController->collectionItem()->identity()))
            m_collectionController->setCollectionItem(std::move(fresh));
    }
    // The merge goes first so that the ring is loaded once, running applications included.
    const QList<RunningApplication> running = Workspace::instance()->runningApplications();
    RunningAppMerge::apply(*m_menuItems, running, mergeSettings());
    m_core->reload(animated, running);
    if (!tookEverything)
        persistItems();
}

void RingWindowController::mergeRunningApplications()
{
    if (!m_menuItems)
        return;
    m_itemsAsConstructed = false;
    const QList<RunningApplication> running = Workspace::instance()->runningApplications();
    const bool changed = RunningAppMerge::apply(*m_menuItems, running, mergeSettings());
    if (changed)
        m_core->reload(true, running);
}

qint64 RingWindowController::itemCount() const
{
    return m_menuItems ? qint64(m_menuItems->count()) : 0;
}

MenuItemPtr RingWindowController::itemAt(qint64 position) const
{
    if (position < 0 || position >= itemCount())
        return {};
    return m_menuItems->objectAtIndex(position);
}

void RingWindowController::persistItems()
{
    m_menuItems->persist();
}

QList<MenuItemPtr> RingWindowController::currentItems()
{
    // Another window or an editor wrote the list meanwhile: what it wrote is kept.
    if (!m_menuItems->fileUnchangedSinceRefresh())
        refreshItems();
    return m_menuItems->menuItems();
}

void RingWindowController::itemsChanged()
{
    persistItems();
    m_core->reload();
}

void RingWindowController::removeItem(const MenuItemPtr& item)
{
    item->willBeRemoved();
    m_menuItems->removeObject(item.get());
    persistItems();
    // An application it stood for that runs comes back at the end as a running one.
    refreshItems();
}

// Collection rings

void RingWindowController::openCollection(
    qint64 position, std::shared_ptr<CollectionMenuItem> collection)
{
    const std::optional<QPointF> centre = m_core->cellCentre(position);
    if (!centre)
        return;
    if (m_collectionController)
        closeCollection();
    m_collectionController = std::make_unique<CollectionWindowController>(
        m_windows, std::move(collection), this, m_core->clock());
    m_collectionController->showWindowAtScreenPosition(*centre);
    ringView()->setAcceptsPointer(false);
}

void RingWindowController::closeCollection()
{
    // The collection ring fades out by itself and goes when it has.
    m_collectionController.release()->hideAndRelease();
    ringView()->setAcceptsPointer(true);
}

void RingWindowController::collectionWindowControllerShouldPersistItems(CollectionWindowController*)
{
    // The collection is an item of the main list: writing the list writes its members.
    persistItems();
}

void RingWindowController::collectionWindowControllerShouldClose(
    CollectionWindowController* controller)
{
    if (controller != m_collectionController.get() || !controller->canClose())
        return;
    const QString identity = controller->collectionItem()->identity();
    // The keyboard moves before the collection window goes: a window manager gives the focus
    // of a focused window that disappears to a window of its own choice.
    KeyboardFocus::instance()->takeFocus(window()->windowHandle());
    closeCollection();
    // Read again a moment later, so that the collection's icon shows what changed in it.
    MainQueue::asyncAfter(kCollectionReloadDelay, this, [this, identity] {
        refreshItems(false);
        highlightCollection(identity);
    });
}

void RingWindowController::highlightCollection(const QString& identity)
{
    if (settings().titleDisplay() != TitleDisplay::HoveredItem)
        return;
    for (qint64 i = 0; i < itemCount(); ++i) {
        const MenuItemPtr item = itemAt(i);
        if (item->canHoldSubitems() && item->identity() == identity) {
            ringView()->highlightItemInSection(0, i);
            return;
        }
    }
}

void RingWindowController::collectionWindowControllerDidSelectItem(CollectionWindowController*)
{
    // What was opened keeps the focus.
    hideWindow(false, true);
}
