#include "controllers/CollectionWindowController.h"

#include "browser/DirectoryViewController.h"
#include "chrome/CloseButton.h"
#include "controllers/CollectionWindowControllerDelegate.h"
#include "controllers/RingContextMenus.h"
#include "controllers/RingDropPolicy.h"
#include "controllers/RingHidePolicy.h"
#include "controllers/RingPlacement.h"
#include "controllers/RingWindowFade.h"
#include "controllers/RingWindowPool.h"
#include "controllers/SwiftMode.h"
#include "controllers/TintRule.h"
#include "foundation/FileNames.h"
#include "items/AppMenuItem.h"
#include "items/CollectionMenuItem.h"
#include "items/CoreMenuItem.h"
#include "items/FileMenuItem.h"
#include "items/ImageCache.h"
#include "items/RunningAppMenuItem.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "platform/KeyboardFocus.h"
#include "platform/MouseButtonState.h"
#include "platform/Workspace.h"
#include "ring/RingDraggingInfo.h"
#include "ring/RingItem.h"
#include "ring/RingView.h"
#include "ring/RingWindow.h"
#include "settings/AppSettings.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>

#include <algorithm>

namespace {

AppSettings& settings()
{
    return AppSettings::sharedInstance();
}

// Only the kinds that stand for an application carry the running dot in a collection ring.
bool showsRunningDot(const MenuItem& item)
{
    return dynamic_cast<const CoreMenuItem*>(&item) || dynamic_cast<const AppMenuItem*>(&item)
        || dynamic_cast<const RunningAppMenuItem*>(&item);
}

QList<RunningApplication> regularApplications()
{
    QList<RunningApplication> regular;
    for (const RunningApplication& app : Workspace::instance()->runningApplications()) {
        if (app.activationPolicy() == RunningApplication::ActivationPolicy::Regular)
            regular.append(app);
    }
    return regular;
}

} // namespace

CollectionWindowController::CollectionWindowController(RingWindowPool& windows,
    std::shared_ptr<CollectionMenuItem> collection, CollectionWindowControllerDelegate* delegate,
    RingClock clock)
    : m_clock(std::move(clock))
    , m_delegate(delegate)
    , m_collectionItem(std::move(collection))
    , m_windows(windows)
{
    m_window = m_windows.take();
    m_canClose = true;

    m_ringView = new RingView(m_window.get());
    m_ringView->setGeometry(m_window->rect());
    m_ringView->setMagnifyItemsOnMouseOver(settings().magnifySettings());
    m_ringView->setDataSource(this);
    m_ringView->setDelegate(this);
    m_ringView->show();

    m_closeButton = new CloseButton(CloseButton::ringButtonFrame(m_window->size()), m_window.get());
    m_closeButton->show();
    m_closeButton->raise();
    // No delay: the collection ring opens on a click the user has already finished.
    QPointer<CollectionWindowController> weakSelf(this);
    m_closeButton->setMouseClickBlock([weakSelf](QEvent*) {
        if (weakSelf)
            weakSelf->askToClose();
    });

    m_fade = new RingWindowFade(*m_window, this);
    m_fade->setAlphaValue(0.0);
    refreshWindowTint();
    m_contextMenus
        = std::make_unique<RingContextMenus>(*this, false, RingContextMenus::Ring::Collection);
    m_dropPolicy = std::make_unique<RingDropPolicy>([this] { return m_collectionItem; });
    m_regularRunning = regularApplications();
    observeChanges();
    m_window->installEventFilter(this);
}

CollectionWindowController::~CollectionWindowController()
{
    removeKeyMonitor();
    closeFolder();
    delete m_fade;
    m_ringView->setDataSource(nullptr);
    m_ringView->setDelegate(nullptr);
    m_window->removeEventFilter(this);
    delete m_ringView;
    delete m_closeButton;
    m_windows.giveBack(std::move(m_window));
}

void CollectionWindowController::observeChanges()
{
    connect(&settings(), &AppSettings::magnifySettingsChanged, this,
        [this] { m_ringView->setMagnifyItemsOnMouseOver(settings().magnifySettings()); });
    connect(
        &settings(), &AppSettings::windowTintColorChanged, this, [this] { refreshWindowTint(); });
    connect(Workspace::instance(), &Workspace::runningApplicationsChanged, this,
        &CollectionWindowController::runningApplicationsChanged);
}

void CollectionWindowController::runningApplicationsChanged()
{
    // The dots follow regular applications starting and quitting; nothing joins the ring.
    QList<RunningApplication> regular = regularApplications();
    const auto missingFrom
        = [](const QList<RunningApplication>& from, const QList<RunningApplication>& of) {
              return std::any_of(of.cbegin(), of.cend(),
                  [&](const RunningApplication& app) { return !from.contains(app); });
          };
    const bool changed
        = missingFrom(regular, m_regularRunning) || missingFrom(m_regularRunning, regular);
    m_regularRunning = std::move(regular);
    if (changed)
        reloadRing();
}

// Showing and hiding

void CollectionWindowController::showWindowAtScreenPosition(QPointF position)
{
    const qreal side = RingPlacement::collectionRingSide(settings().menuSizeSettings());
    m_window->setGeometry(RingPlacement::frameAround(position, side).toRect());
    m_window->putOnScreen();
    m_window->raise();
    reloadRing();
    QPointer<CollectionWindowController> weakSelf(this);
    m_fade->fadeTo(1.0, [weakSelf] {
        if (weakSelf)
            weakSelf->m_windowVisible = true;
    });
    KeyboardFocus::instance()->takeFocus(m_window->windowHandle());
    m_ringView->setAcceptsPointer(true);
    installKeyMonitor();
}

void CollectionWindowController::hideWindow()
{
    if (!m_canClose)
        return;
    m_fade->fadeTo(0.0, [this] {
        m_ringView->resetLayout();
        m_window->takeOffScreen();
        if (m_releaseWhenHidden)
            deleteLater();
    });
    m_windowVisible = false;
    m_ringView->setAcceptsPointer(false);
    removeKeyMonitor();
    closeFolder();
}

void CollectionWindowController::hideAndRelease()
{
    m_delegate = nullptr;
    m_releaseWhenHidden = true;
    // Whatever held it open goes with its owner's decision.
    m_canClose = true;
    hideWindow();
}

double CollectionWindowController::alphaValue() const
{
    return m_fade->alphaValue();
}

bool CollectionWindowController::mouseHoveringOverMenu() const
{
    RingHidePolicy::Hover hover;
    hover.menuHoldsRing = m_contextMenus->holdsRing();
    hover.pointerInWindow = QRectF(m_window->geometry()).contains(QPointF(QCursor::pos()));
    hover.popoverShown = (m_folderPopover && m_folderPopover->isVisible())
        || (m_folderClosedAt && m_clock() - *m_folderClosedAt < RingHidePolicy::kPopoverCloseDelay);
    return RingHidePolicy::mouseHoveringOverMenu(hover);
}

void CollectionWindowController::setCollectionItem(std::shared_ptr<CollectionMenuItem> collection)
{
    if (!collection)
        return;
    m_collectionItem = std::move(collection);
    reloadRing();
}

void CollectionWindowController::persistItems()
{
    if (m_delegate)
        m_delegate->collectionWindowControllerShouldPersistItems(this);
}

void CollectionWindowController::refreshWindowTint()
{
    const QColor tint = settings().windowTintColor();
    if (m_window->tintColor() != RingWindow::storedTint(tint, m_window->blurView() != nullptr))
        m_window->setTintColor(tint);
    m_closeButton->setDefaultColor(
        TintRule::isLight(tint) ? CloseButton::darkGrey() : QColor(Qt::white));
    reloadRing();
}

void CollectionWindowController::reloadRing()
{
    m_ringView->reloadData(true);
}

void CollectionWindowController::askToClose()
{
    if (m_delegate)
        m_delegate->collectionWindowControllerShouldClose(this);
}

void CollectionWindowController::selected()
{
    if (m_delegate)
        m_delegate->collectionWindowControllerDidSelectItem(this);
}

void CollectionWindowController::dropCompositeIcon()
{
    ImageCache::sharedCache().removeImageForKey(m_collectionItem->identity());
}

// Menu host

QWidget* CollectionWindowController::hostWindow() const
{
    return m_window.get();
}

bool CollectionWindowController::toolkitAvailable() const
{
    return KTSchemeCommunicationCenter::defaultCenter().isRecipientReachable();
}

MenuItemPtr CollectionWindowController::itemAtPosition(qint64 position) const
{
    const QList<MenuItemPtr> members = m_collectionItem->subitems();
    if (position < 0 || position >= members.size())
        return {};
    return members.at(position);
}

QList<MenuItemPtr> CollectionWindowController::currentItems()
{
    return m_collectionItem->subitems();
}

void CollectionWindowController::itemsChanged()
{
    // A member's new look does not change the collection's identity: draw its icon afresh.
    dropCompositeIcon();
    persistItems();
    reloadRing();
}

void CollectionWindowController::removeItem(const MenuItemPtr& item)
{
    m_collectionItem->removeSubitem(item.get());
    persistItems();
    reloadRing();
}

void CollectionWindowController::itemOpened()
{
    selected();
}

// Data source

qint64 CollectionWindowController::numberOfSectionsInRingView(RingView*)
{
    return 1;
}

qint64 CollectionWindowController::numberOfItemsInSection(RingView*, qint64)
{
    return m_collectionItem->subitems().size();
}

RingItem* CollectionWindowController::itemForSection(RingView*, qint64, qint64 position)
{
    const MenuItemPtr item = itemAtPosition(position);
    if (!item)
        return new RingItem(QImage(), QString());
    auto* cell = new RingItem(item->image(), item->name());
    cell->setHighlighted(showsRunningDot(*item) && item->isRunning());
    cell->setAlwaysShowTitle(settings().titleDisplay() == TitleDisplay::AllItems);
    cell->setHighlightColor(
        TintRule::isLight(settings().windowTintColor()) ? QColor(Qt::black) : QColor(Qt::white));
    return cell;
}

bool CollectionWindowController::sectionSupportsDrop(RingView*, qint64)
{
    return true;
}

bool CollectionWindowController::shouldDisplayTitleOfItemForSection(
    RingView* ringView, qint64 section, qint64 position)
{
    const SwiftModeSetting swiftMode = settings().swiftMode();
    const MenuItemPtr item
        = swiftMode != SwiftModeSetting::Off ? itemAtPosition(position) : nullptr;
    if (item) {
        SwiftMode::Hover hover;
        hover.swiftMode = swiftMode;
        hover.mouseButtonPressed = mouseButtonPressed();
        hover.ringVisible = m_windowVisible;
        hover.position = position;
        hover.lastSwiftItemIndex = m_lastSwiftItemIndex;
        hover.itemRunning = swiftMode == SwiftModeSetting::RunningAppsOnly && item->isRunning();
        hover.itemIsCollection = item->canHoldSubitems();
        if (SwiftMode::shouldOpen(hover)) {
            m_lastSwiftItemIndex = position;
            didClickItemForSection(ringView, section, position);
            return false;
        }
    }
    return SwiftMode::shouldDisplayTitle(settings().titleDisplay());
}

// Delegate

void CollectionWindowController::didClickItemForSection(RingView*, qint64, qint64 position)
{
    if (m_folderPopover) {
        closeFolder();
        return;
    }
    const MenuItemPtr item = itemAtPosition(position);
    if (!item)
        return;
    if (const auto* file = dynamic_cast<const FileMenuItem*>(item.get());
        file && file->isDirectory()) {
        openFolder(position);
        return;
    }
    // A collection among the members (written by hand or by another version) takes this
    // ring's place: rings do not pile up, however deep collections go. Swift mode does not
    // open what comes under the pointer there until the pointer moves on.
    if (auto member = std::dynamic_pointer_cast<CollectionMenuItem>(item)) {
        m_ringView->setMouseOverItemIndex(kNotFound);
        setCollectionItem(std::move(member));
        return;
    }
    item->open();
    selected();
}

void CollectionWindowController::openFolder(qint64 position)
{
    const auto* file = dynamic_cast<const FileMenuItem*>(itemAtPosition(position).get());
    const RingItem* cell = m_ringView->itemForSection(0, position);
    if (!file || !cell)
        return;
    auto* browser = new DirectoryViewController(FileNames::toUrl(file->path()));
    m_folderPopover = new FolderPopover(browser, QRect(cell->mapToGlobal(QPoint()), cell->size()));
    connect(m_folderPopover, &FolderPopover::finished, this, [this](bool selection) {
        if (selection)
            selected();
        else
            KeyboardFocus::instance()->takeFocus(m_window->windowHandle());
    });
    connect(
        m_folderPopover, &FolderPopover::closed, this, [this] { m_folderClosedAt = m_clock(); });
    m_folderPopover->present();
}

void CollectionWindowController::closeFolder()
{
    if (!m_folderPopover)
        return;
    m_folderPopover->disconnect(this);
    m_folderPopover->close();
    m_folderPopover = nullptr;
}

void CollectionWindowController::didRightClickItemForSection(RingView*, qint64, qint64 position)
{
    m_contextMenus->rightClickItem(position, QCursor::pos());
}

void CollectionWindowController::didRightClickOutsideOfItemInSection(RingView*, qint64, qint64) { }

void CollectionWindowController::didMoveItemFromSection(
    RingView*, qint64, qint64 fromPosition, qint64, qint64 toPosition)
{
    if (m_dropPolicy->moveItem(fromPosition, toPosition))
        persistItems();
    else
        reloadRing();
}

bool CollectionWindowController::canDropItemInSection(RingView*, qint64, qint64, qint64, qint64)
{
    return false;
}

void CollectionWindowController::didDropItemInSection(RingView*, qint64, qint64, qint64, qint64)
{
    // Refused up front; the view gets back what the collection holds.
    reloadRing();
}

bool CollectionWindowController::didReceiveDrag(
    RingView*, const RingDraggingInfo& info, qint64, qint64 position)
{
    const bool inserted = m_dropPolicy->insertDragged(info, position) > 0;
    if (inserted)
        persistItems();
    reloadRing();
    return inserted;
}

bool CollectionWindowController::canDrop(
    RingView*, const RingDraggingInfo& info, qint64, qint64 position)
{
    return m_dropPolicy->canDrop(info, position);
}

bool CollectionWindowController::didDrop(
    RingView*, const RingDraggingInfo& info, qint64, qint64 position)
{
    if (info.filenames().isEmpty())
        return false;
    const RingDropPolicy::DropResult result = m_dropPolicy->drop(info, position);
    if (result.opened == 0)
        return false;
    selected();
    return true;
}

// Keyboard

void CollectionWindowController::installKeyMonitor()
{
    removeKeyMonitor();
    QCoreApplication::instance()->installEventFilter(this);
    m_keyMonitorInstalled = true;
}

void CollectionWindowController::removeKeyMonitor()
{
    if (!m_keyMonitorInstalled)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    m_keyMonitorInstalled = false;
}

bool CollectionWindowController::mouseButtonPressed() const
{
    return MouseButtonState::instance()->pressedMouseButtons() != Qt::NoButton;
}

bool CollectionWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_keyMonitorInstalled)
        return handleKeyPress(watched, static_cast<QKeyEvent*>(event));
    if (watched == m_window.get() && event->type() == QEvent::Resize)
        layoutWindowContents();
    return false;
}

bool CollectionWindowController::handleKeyPress(QObject* receiver, QKeyEvent* event)
{
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget)
        return false;
    RingKeyHandler::Press press;
    press.virtualKey = RingKeyHandler::virtualKeyFor(event->key());
    press.inRingWindow = widget->window() == m_window.get();
    press.mouseButtonPressed = press.inRingWindow && mouseButtonPressed();
    press.itemCount = m_collectionItem->subitems().size();
    press.highlightedPosition = m_ringView->highlightedItemPosition();

    const RingKeyHandler::Result result
        = m_keyHandler.handle(press, m_pressTimeline.pressedAt(event->timestamp(), m_clock()));
    switch (result.action) {
    case RingKeyHandler::Action::PassOn:
        return false;
    case RingKeyHandler::Action::Consume:
        return true;
    case RingKeyHandler::Action::Hide:
        askToClose();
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

void CollectionWindowController::layoutWindowContents()
{
    const QSize size = m_window->size();
    m_ringView->setGeometry(QRect(QPoint(0, 0), size));
    m_closeButton->setGeometry(CloseButton::ringButtonFrame(size));
}
