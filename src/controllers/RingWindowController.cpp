#include "controllers/RingWindowController.h"

#include "browser/DirectoryViewController.h"
#include "browser/FolderPopover.h"
#include "chrome/CloseButton.h"
#include "controllers/CollectionWindowController.h"
#include "controllers/RingContextMenus.h"
#include "controllers/RingDropPolicy.h"
#include "controllers/RingHidePolicy.h"
#include "controllers/RingPlacement.h"
#include "controllers/RingWindowFade.h"
#include "controllers/RingWindowPool.h"
#include "controllers/RunningAppMerge.h"
#include "controllers/SwiftMode.h"
#include "controllers/TintRule.h"
#include "foundation/FileNames.h"
#include "foundation/Log.h"
#include "foundation/MainQueue.h"
#include "foundation/StoredNames.h"
#include "items/CollectionMenuItem.h"
#include "items/FileMenuItem.h"
#include "items/MenuItemArray.h"
#include "items/RunningAppMenuItem.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "platform/KeyboardFocus.h"
#include "platform/MouseButtonState.h"
#include "platform/Screens.h"
#include "platform/Workspace.h"
#include "ring/RingItem.h"
#include "ring/RingView.h"
#include "ring/RingWindow.h"
#include "settings/AppSettings.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QWindow>

#include <algorithm>

namespace {

AppSettings& settings()
{
    return AppSettings::sharedInstance();
}

// The program's virtual key code of the keys the ring acts on; -1 for any other key.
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

// The close button sits in the middle of the ring.
} // namespace

RingWindowController::RingWindowController(RingWindowPool& windows, RingClock clock)
    : m_clock(std::move(clock))
    , m_windows(windows)
{
    m_window = m_windows.take();
    m_canClose = true;

    m_ringView = new RingView(m_window.get());
    m_ringView->setGeometry(m_window->rect());
    m_ringView->setMagnifyItemsOnMouseOver(settings().magnifySettings());
    m_ringView->setDataSource(this);
    m_ringView->setDelegate(this);
    // The kept window may still count as shown while it is off the screen.
    m_ringView->show();
    reloadRing(true);

    m_closeButton = new CloseButton(CloseButton::ringButtonFrame(m_window->size()), m_window.get());
    m_closeButton->show();
    m_closeButton->raise();
    QPointer<RingWindowController> weakSelf(this);
    m_closeButton->setMouseClickBlock([weakSelf](QEvent*) {
        if (weakSelf
            && RingHidePolicy::closeButtonMayHide(
                weakSelf->m_menuShownTimestamp, weakSelf->m_clock()))
            weakSelf->hideWindow(true);
    });

    m_fade = new RingWindowFade(*m_window, this);
    m_fade->setAlphaValue(0.0);
    refreshWindowTint();
    m_contextMenus = std::make_unique<RingContextMenus>(*this, toolkitAvailable());
    m_menuItems = std::make_unique<MenuItemArray>();
    m_dropPolicy = std::make_unique<RingDropPolicy>(*m_menuItems);
    observeSettings();
    connect(Workspace::instance(), &Workspace::runningApplicationsChanged, this,
        &RingWindowController::mergeRunningApplications);
    m_window->installEventFilter(this);
}

RingWindowController::~RingWindowController()
{
    m_collectionController.reset();
    removeKeyMonitor();
    delete m_fade;
    // The view must not ask a half-destroyed controller for cells.
    m_ringView->setDataSource(nullptr);
    m_ringView->setDelegate(nullptr);
    m_window->removeEventFilter(this);
    // The window outlives this controller; what this one put on it goes with it.
    delete m_ringView;
    delete m_closeButton;
    m_windows.giveBack(std::move(m_window));
}

void RingWindowController::observeSettings()
{
    AppSettings* store = &settings();
    connect(store, &AppSettings::magnifySettingsChanged, this,
        [this] { m_ringView->setMagnifyItemsOnMouseOver(settings().magnifySettings()); });
    connect(store, &AppSettings::windowTintColorChanged, this, [this] { refreshWindowTint(); });
    connect(store, &AppSettings::runningAppsStyleChanged, this, [this] { refreshItems(true); });
    connect(store, &AppSettings::showFileManagerChanged, this, [this] { refreshItems(true); });
    connect(store, &AppSettings::menuSizeSettingsChanged, this, [this] {
        // A visible ring is resized about its centre; a hidden one takes the size next time.
        if (m_fade->alphaValue() > 0)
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
    if (!m_canClose && windowVisible())
        return;
    m_lastSwiftItemIndex = -1;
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
    m_window->setGeometry(RingPlacement::frameAround(centre, side).toRect());

    // On the display first: the server maps the window while the items are read, and the
    // ring is painted with them once its exposure comes back.
    m_window->putOnScreen();
    refreshItems(true);
    fadeTo(1.0);

    // The platform's focus service acts once the window is mapped; asking the toolkit as
    // well would only add a wait for the display.
    KeyboardFocus::instance()->takeFocus(m_window->windowHandle());
    m_ringView->setAcceptsPointer(true);
    installKeyMonitor();
}

void RingWindowController::hideWindow(bool reactivatePrevious)
{
    hideWindow(reactivatePrevious, false);
}

void RingWindowController::hideWindow(bool reactivate, bool force)
{
    const bool collectionOpen = m_collectionController != nullptr;
    const RingHidePolicy::Decision decision = RingHidePolicy::decide({ m_canClose, collectionOpen,
        !collectionOpen || m_collectionController->canClose(), force });
    if (decision == RingHidePolicy::Decision::Refuse)
        return;
    if (decision == RingHidePolicy::Decision::CloseCollectionAndHide)
        closeCollection();

    if (m_folderPopover)
        m_folderPopover->close();
    fadeTo(0.0);

    if (reactivate && m_lastFrontmostApp && stillRunning(*m_lastFrontmostApp))
        Workspace::instance()->activate(*m_lastFrontmostApp);
    m_lastFrontmostApp.reset();

    m_ringView->setAcceptsPointer(false);
    removeKeyMonitor();
}

double RingWindowController::alphaValue() const
{
    return m_fade->alphaValue();
}

bool RingWindowController::windowVisible() const
{
    return m_fade->alphaValue() > 0.5;
}

bool RingWindowController::mouseHoveringOverMenu() const
{
    RingHidePolicy::Hover hover;
    // A context menu may reach beyond the ring: while it or its dialog is open the pointer is
    // over the ring's menu.
    hover.menuHoldsRing = m_contextMenus && m_contextMenus->holdsRing();
    // The square frame, not the round ring: the corners count as the ring.
    hover.pointerInWindow = windowFrame().contains(QPointF(QCursor::pos()));
    hover.popoverShown = (m_folderPopover && m_folderPopover->isVisible())
        || (m_folderClosedAt && m_clock() - *m_folderClosedAt < RingHidePolicy::kPopoverCloseDelay);
    hover.collectionOpen = m_collectionController != nullptr;
    hover.overCollection = hover.collectionOpen && m_collectionController->mouseHoveringOverMenu();
    return RingHidePolicy::mouseHoveringOverMenu(hover);
}

QRectF RingWindowController::windowFrame() const
{
    return QRectF(m_window->geometry());
}

void RingWindowController::fadeTo(double alpha)
{
    // A new fade replaces the running one, whose completion is dropped: a show request
    // during the fade-out keeps the ring and its controller.
    m_fade->fadeTo(alpha, [this, alpha] {
        if (alpha > 0)
            fadeInFinished();
        else
            fadeOutFinished();
    });
}

void RingWindowController::fadeInFinished()
{
    m_menuShownTimestamp = m_clock();
}

void RingWindowController::fadeOutFinished()
{
    m_ringView->resetLayout();
    m_window->takeOffScreen();
    // Posted from the event loop: the owner drops this controller on it, which must not
    // happen inside the animation's own signal. A show request in between cancels it.
    MainQueue::async(this, [this] {
        if (m_fade->running() || m_fade->alphaValue() > 0)
            return;
        Q_EMIT didDisappear();
    });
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
    reloadRing(animated, running);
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
        reloadRing(true, running);
}

void RingWindowController::persistItems()
{
    m_menuItems->persist();
}

QWidget* RingWindowController::hostWindow() const
{
    return m_window.get();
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
    reloadData();
}

void RingWindowController::removeItem(const MenuItemPtr& item)
{
    item->willBeRemoved();
    m_menuItems->removeObject(item.get());
    persistItems();
    // An application it stood for that runs comes back at the end as a running one.
    refreshItems();
}

void RingWindowController::refreshWindowTint()
{
    const QColor tint = settings().windowTintColor();
    // Redrawing the disc for the tint it already has would cost milliseconds per showing.
    if (m_window->tintColor() != RingWindow::storedTint(tint, m_window->blurView() != nullptr))
        m_window->setTintColor(tint);
    m_closeButton->setDefaultColor(
        TintRule::isLight(tint) ? CloseButton::darkGrey() : QColor(Qt::white));
    reloadRing(true);
}

void RingWindowController::reloadData()
{
    reloadRing(true);
}

bool RingWindowController::toolkitAvailable() const
{
    return KTSchemeCommunicationCenter::defaultCenter().isRecipientReachable();
}

void RingWindowController::reloadRing(
    bool immediately, std::optional<QList<RunningApplication>> running)
{
    // Every cell asks whether its item runs: one look at the desktop for the whole reload
    // instead of one per cell.
    if (!running && m_menuItems && m_menuItems->count() > 0)
        running = Workspace::instance()->runningApplications();
    m_runningDuringReload = std::move(running);
    m_ringView->reloadData(immediately);
    m_runningDuringReload.reset();
}

bool RingWindowController::itemIsRunning(const MenuItem& item) const
{
    // The kinds that can stand for an application run exactly when one of the running
    // applications is theirs; the others answer by themselves without looking.
    if (!m_runningDuringReload || !item.offersRepresentsRunningApplication()
        || dynamic_cast<const RunningAppMenuItem*>(&item))
        return item.isRunning();
    return std::any_of(m_runningDuringReload->cbegin(), m_runningDuringReload->cend(),
        [&](const RunningApplication& application) {
            return item.representsRunningApplication(application);
        });
}

MenuItemPtr RingWindowController::itemAt(qint64 position) const
{
    if (!m_menuItems || position < 0 || quint64(position) >= m_menuItems->count())
        return {};
    return m_menuItems->objectAtIndex(position);
}

// Data source

qint64 RingWindowController::numberOfSectionsInRingView(RingView*)
{
    return 1;
}

qint64 RingWindowController::numberOfItemsInSection(RingView*, qint64)
{
    return m_menuItems ? qint64(m_menuItems->count()) : 0;
}

RingItem* RingWindowController::itemForSection(RingView*, qint64, qint64 position)
{
    const MenuItemPtr item = itemAt(position);
    if (!item)
        return new RingItem(QImage(), QString());
    auto* cell = new RingItem(item->image(), item->name());
    cell->setHighlighted(itemIsRunning(*item));
    cell->setAlwaysShowTitle(settings().titleDisplay() == TitleDisplay::AllItems);
    cell->setHighlightColor(
        TintRule::isLight(settings().windowTintColor()) ? QColor(Qt::black) : QColor(Qt::white));
    return cell;
}

bool RingWindowController::sectionSupportsDrop(RingView*, qint64)
{
    return true;
}

bool RingWindowController::shouldDisplayTitleOfItemForSection(
    RingView* ringView, qint64 section, qint64 position)
{
    const SwiftModeSetting swiftMode = settings().swiftMode();
    if (swiftMode != SwiftModeSetting::Off) {
        const MenuItemPtr item = itemAt(position);
        SwiftMode::Hover hover;
        hover.swiftMode = swiftMode;
        hover.mouseButtonPressed = mouseButtonPressed();
        hover.ringVisible = windowVisible();
        hover.position = position;
        hover.lastSwiftItemIndex = m_lastSwiftItemIndex;
        // Asking whether an item runs costs a look at the desktop: only mode 2 needs it.
        hover.itemRunning
            = item && swiftMode == SwiftModeSetting::RunningAppsOnly && item->isRunning();
        hover.itemIsCollection = dynamic_cast<const CollectionMenuItem*>(item.get()) != nullptr;
        if (item && SwiftMode::shouldOpen(hover)) {
            m_lastSwiftItemIndex = position;
            didClickItemForSection(ringView, section, position);
            return false;
        }
    }
    return SwiftMode::shouldDisplayTitle(settings().titleDisplay());
}

// Delegate

void RingWindowController::didClickItemForSection(RingView*, qint64, qint64 position)
{
    const MenuItemPtr item = itemAt(position);
    if (!item)
        return;
    if (item->canHoldSubitems()) {
        openCollection(position);
        return;
    }
    if (const auto* file = dynamic_cast<const FileMenuItem*>(item.get());
        file && file->isDirectory()) {
        openFolder(position);
        return;
    }
    // What was opened keeps the focus: no re-activation.
    item->open();
    hideWindow(false);
}

void RingWindowController::openCollection(qint64 position)
{
    auto collection = std::dynamic_pointer_cast<CollectionMenuItem>(itemAt(position));
    const RingItem* cell = m_ringView->itemForSection(0, position);
    if (!collection || !cell)
        return;
    if (m_collectionController)
        closeCollection();
    // The cell's frame, not its widget, which reaches further down for its title.
    const QPointF centre
        = m_ringView->mapToGlobal(m_ringView->toWidgetPoint(cell->frame().center()));
    m_collectionController = std::make_unique<CollectionWindowController>(
        m_windows, std::move(collection), this, m_clock);
    m_collectionController->showWindowAtScreenPosition(centre);
    m_ringView->setAcceptsPointer(false);
}

void RingWindowController::closeCollection()
{
    // The collection ring fades out by itself and goes when it has.
    m_collectionController.release()->hideAndRelease();
    m_ringView->setAcceptsPointer(true);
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
    KeyboardFocus::instance()->takeFocus(m_window->windowHandle());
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
    for (quint64 i = 0; i < m_menuItems->count(); ++i) {
        const MenuItemPtr item = m_menuItems->objectAtIndex(qint64(i));
        if (dynamic_cast<const CollectionMenuItem*>(item.get()) && item->identity() == identity) {
            m_ringView->highlightItemInSection(0, qint64(i));
            return;
        }
    }
}

void RingWindowController::collectionWindowControllerDidSelectItem(CollectionWindowController*)
{
    // What was opened keeps the focus.
    hideWindow(false, true);
}

void RingWindowController::openFolder(qint64 position)
{
    const auto* file = dynamic_cast<const FileMenuItem*>(itemAt(position).get());
    const RingItem* cell = m_ringView->itemForSection(0, position);
    if (!file || !cell)
        return;
    if (m_folderPopover)
        m_folderPopover->close();
    auto* browser = new DirectoryViewController(FileNames::toUrl(file->path()));
    m_folderPopover = new FolderPopover(browser, QRect(cell->mapToGlobal(QPoint()), cell->size()));
    connect(
        m_folderPopover, &FolderPopover::closed, this, [this] { m_folderClosedAt = m_clock(); });
    connect(m_folderPopover, &FolderPopover::finished, this, [this](bool selection) {
        // What was opened keeps the focus; a browser closed at its top leaves the ring.
        if (selection)
            hideWindow(false);
        else
            KeyboardFocus::instance()->takeFocus(m_window->windowHandle());
    });
    m_folderPopover->present();
}

void RingWindowController::didRightClickItemForSection(RingView*, qint64, qint64 position)
{
    m_contextMenus->rightClickItem(position, QCursor::pos());
}

void RingWindowController::didRightClickOutsideOfItemInSection(RingView*, qint64, qint64 position)
{
    m_contextMenus->rightClickOutside(position, QCursor::pos());
}

void RingWindowController::didMoveItemFromSection(
    RingView*, qint64, qint64 fromPosition, qint64, qint64 toPosition)
{
    // The view shows the new order already; when the list cannot follow, it shows the list's.
    if (m_dropPolicy->moveItem(fromPosition, toPosition))
        persistItems();
    else
        reloadRing(true);
}

bool RingWindowController::canDropItemInSection(
    RingView*, qint64, qint64 position, qint64, qint64 ontoPosition)
{
    return m_dropPolicy->canDropItem(position, ontoPosition);
}

void RingWindowController::didDropItemInSection(
    RingView*, qint64, qint64 position, qint64, qint64 ontoPosition)
{
    if (m_dropPolicy->dropItem(position, ontoPosition))
        persistItems();
    // The view let go of the dragged cell: the reload puts back what the list holds.
    reloadRing(true);
}

bool RingWindowController::didReceiveDrag(
    RingView*, const RingDraggingInfo& info, qint64, qint64 position)
{
    const bool inserted = m_dropPolicy->insertDragged(info, position) > 0;
    if (inserted)
        persistItems();
    reloadRing(true);
    return inserted;
}

bool RingWindowController::canDrop(RingView*, const RingDraggingInfo& info, qint64, qint64 position)
{
    return m_dropPolicy->canDrop(info, position);
}

bool RingWindowController::didDrop(RingView*, const RingDraggingInfo& info, qint64, qint64 position)
{
    const RingDropPolicy::DropResult result = m_dropPolicy->drop(info, position);
    if (result.added > 0) {
        persistItems();
        refreshItems(true);
    }
    // What opened the documents keeps the focus.
    if (result.opened > 0)
        hideWindow(false);
    return result.added > 0 || result.opened > 0;
}

// Keyboard

void RingWindowController::installKeyMonitor()
{
    removeKeyMonitor();
    QCoreApplication::instance()->installEventFilter(this);
    m_keyMonitorInstalled = true;
}

void RingWindowController::removeKeyMonitor()
{
    if (!m_keyMonitorInstalled)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    m_keyMonitorInstalled = false;
}

bool RingWindowController::mouseButtonPressed() const
{
    return MouseButtonState::instance()->pressedMouseButtons() != Qt::NoButton;
}

bool RingWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_keyMonitorInstalled)
        return handleKeyPress(watched, static_cast<QKeyEvent*>(event));
    if (watched == m_window.get() && event->type() == QEvent::Resize)
        layoutWindowContents();
    // The keyboard stays with an open collection ring.
    if (watched == m_window.get() && event->type() == QEvent::WindowActivate
        && m_collectionController && m_collectionController->windowVisible())
        KeyboardFocus::instance()->takeFocus(m_collectionController->window()->windowHandle());
    return false;
}

bool RingWindowController::handleKeyPress(QObject* receiver, QKeyEvent* event)
{
    // Qt hands a key press to the window first and then to its widgets; decide once, on
    // the first widget.
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget)
        return false;
    RingKeyHandler::Press press;
    press.virtualKey = RingKeyHandler::virtualKeyFor(event->key());
    press.inRingWindow = widget->window() == m_window.get();
    press.mouseButtonPressed = press.inRingWindow && mouseButtonPressed();
    press.itemCount = qint64(m_menuItems->count());
    press.highlightedPosition = m_ringView->highlightedItemPosition();

    const RingKeyHandler::Result result
        = m_keyHandler.handle(press, m_pressTimeline.pressedAt(event->timestamp(), m_clock()));
    switch (result.action) {
    case RingKeyHandler::Action::PassOn:
        return false;
    case RingKeyHandler::Action::Consume:
        return true;
    case RingKeyHandler::Action::Hide:
        hideWindow(true);
        return true;
    case RingKeyHandler::Action::Highlight:
        m_ringView->highlightItemInSection(0, result.position);
        return true;
    case RingKeyHandler::Action::Open:
        didClickItemForSection(m_ringView, 0, result.position);
        return true;
    }
    return true;
}

void RingWindowController::layoutWindowContents()
{
    const QSize size = m_window->size();
    m_ringView->setGeometry(QRect(QPoint(0, 0), size));
    m_closeButton->setGeometry(CloseButton::ringButtonFrame(size));
}
