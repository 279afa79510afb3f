#include "controllers/RingCore.h"

#include "browser/DirectoryViewController.h"
#include "browser/FolderPopover.h"
#include "chrome/CloseButton.h"
#include "controllers/RingContextMenus.h"
#include "controllers/RingDropPolicy.h"
#include "controllers/RingKeyMonitor.h"
#include "controllers/RingRole.h"
#include "controllers/SwiftMode.h"
#include "controllers/TintRule.h"
#include "foundation/FileNames.h"
#include "items/CollectionMenuItem.h"
#include "items/FileMenuItem.h"
#include "items/RunningAppMenuItem.h"
#include "messaging/KTSchemeCommunicationCenter.h"
#include "platform/KeyboardFocus.h"
#include "platform/MouseButtonState.h"
#include "platform/Workspace.h"
#include "ring/RingItem.h"
#include "ring/RingView.h"
#include "ring/RingWindow.h"
#include "settings/AppSettings.h"

#include <QCursor>
#include <QKeyEvent>

#include <algorithm>

namespace {

AppSettings& settings()
{
    return AppSettings::sharedInstance();
}

bool mouseButtonPressed()
{
    return MouseButtonState::instance()->pressedMouseButtons() != Qt::NoButton;
}

} // namespace

RingCore::RingCore(RingRole& role, RingWindowPool& windows, RingClock clock)
    : m_role(role)
    , m_clock(std::move(clock))
    , m_window(windows.lease())
    , m_ringView(std::make_unique<RingView>(m_window.get()))
    , m_closeButton(std::make_unique<CloseButton>(
          CloseButton::ringButtonFrame(m_window->size()), m_window.get()))
    , m_fade(*m_window)
    , m_keyHandler(role.kind())
{
    m_ringView->setGeometry(m_window->rect());
    m_ringView->setMagnifyItemsOnMouseOver(settings().magnifySettings());
    m_ringView->setDataSource(this);
    m_ringView->setDelegate(this);
    // The kept window may still count as shown while it is off the screen.
    m_ringView->show();
    m_closeButton->show();
    m_closeButton->raise();
    QPointer<RingCore> weakSelf(this);
    m_closeButton->setMouseClickBlock([weakSelf](QEvent*) {
        if (weakSelf)
            weakSelf->m_role.closeButtonClicked();
    });
    m_fade.setAlphaValue(0.0);
    refreshWindowTint();
    // New scripts are offered only on the main ring, and only when the companion answered.
    m_contextMenus = std::make_unique<RingContextMenus>(
        *this, role.kind() == RingRole::Kind::Main && toolkitAvailable(), role.kind());
    observeSettings();
    m_window->installEventFilter(this);
}

RingCore::~RingCore()
{
    RingKeyMonitor::instance().remove(*this);
    closeFolderBrowser();
    // The view must not ask a half-destroyed ring for cells.
    m_ringView->setDataSource(nullptr);
    m_ringView->setDelegate(nullptr);
    m_window->removeEventFilter(this);
}

void RingCore::observeSettings()
{
    connect(&settings(), &AppSettings::magnifySettingsChanged, this,
        [this] { m_ringView->setMagnifyItemsOnMouseOver(settings().magnifySettings()); });
    connect(
        &settings(), &AppSettings::windowTintColorChanged, this, [this] { refreshWindowTint(); });
}

// Showing and hiding

void RingCore::placeAndMap(const QRect& frame)
{
    m_window->setGeometry(frame);
    // On the display first: the server maps the window while the items are read, and the
    // ring is painted with them once its exposure comes back.
    m_window->putOnScreen();
}

void RingCore::fadeIn()
{
    // A new fade replaces the running one, whose completion is dropped: a show request
    // during the fade-out keeps the ring.
    m_fade.fadeTo(1.0, [this] {
        m_menuShownTimestamp = m_clock();
        m_fadedIn = true;
    });
    // The platform's focus service acts once the window is mapped; asking the toolkit as
    // well would only add a wait for the display.
    KeyboardFocus::instance()->takeFocus(m_window->windowHandle());
    m_ringView->setAcceptsPointer(true);
    RingKeyMonitor::instance().add(*this);
}

void RingCore::fadeOut()
{
    closeFolderBrowser();
    m_fade.fadeTo(0.0, [this] {
        m_ringView->resetLayout();
        m_window->takeOffScreen();
        m_role.ringHidden();
    });
    m_fadedIn = false;
    m_ringView->setAcceptsPointer(false);
    RingKeyMonitor::instance().remove(*this);
}

RingHidePolicy::Hover RingCore::hover() const
{
    RingHidePolicy::Hover hover;
    // A context menu may reach beyond the ring: while it or its dialog is open the pointer is
    // over the ring's menu.
    hover.menuHoldsRing = m_contextMenus->holdsRing();
    // The square frame, not the round ring: the corners count as the ring.
    hover.pointerInWindow = QRectF(m_window->geometry()).contains(QPointF(QCursor::pos()));
    hover.popoverShown = (m_folderPopover && m_folderPopover->isVisible())
        || (m_folderClosedAt && m_clock() - *m_folderClosedAt < RingHidePolicy::kPopoverCloseDelay);
    return hover;
}

// The cells

void RingCore::reload(bool immediately, std::optional<QList<RunningApplication>> running)
{
    // Every cell asks whether its item runs: one look at the desktop for the whole reload
    // instead of one per cell.
    if (!running && m_role.itemCount() > 0)
        running = Workspace::instance()->runningApplications();
    m_runningDuringReload = std::move(running);
    m_ringView->reloadData(immediately);
    m_runningDuringReload.reset();
}

void RingCore::refreshWindowTint()
{
    const QColor tint = settings().windowTintColor();
    // Redrawing the disc for the tint it already has would cost milliseconds per showing.
    if (m_window->tintColor() != RingWindow::storedTint(tint, m_window->blurView() != nullptr))
        m_window->setTintColor(tint);
    m_closeButton->setDefaultColor(
        TintRule::isLight(tint) ? CloseButton::darkGrey() : QColor(Qt::white));
    reload();
}

bool RingCore::itemIsRunning(const MenuItem& item) const
{
    if (!m_role.showsRunningDot(item))
        return false;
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

std::optional<QPointF> RingCore::cellCentre(qint64 position) const
{
    const RingItem* cell = m_ringView->itemForSection(0, position);
    if (!cell)
        return {};
    // The cell's frame, not its widget, which reaches further down for its title.
    return m_ringView->mapToGlobal(m_ringView->toWidgetPoint(cell->frame().center()));
}

qint64 RingCore::numberOfSectionsInRingView(RingView*)
{
    return 1;
}

qint64 RingCore::numberOfItemsInSection(RingView*, qint64)
{
    return m_role.itemCount();
}

RingItem* RingCore::itemForSection(RingView*, qint64, qint64 position)
{
    const MenuItemPtr item = m_role.itemAt(position);
    if (!item)
        return new RingItem(QImage(), QString());
    auto* cell = new RingItem(item->image(), item->name());
    cell->setHighlighted(itemIsRunning(*item));
    cell->setAlwaysShowTitle(settings().titleDisplay() == TitleDisplay::AllItems);
    cell->setHighlightColor(
        TintRule::isLight(settings().windowTintColor()) ? QColor(Qt::black) : QColor(Qt::white));
    return cell;
}

bool RingCore::sectionSupportsDrop(RingView*, qint64)
{
    return true;
}

bool RingCore::shouldDisplayTitleOfItemForSection(
    RingView* ringView, qint64 section, qint64 position)
{
    const SwiftModeSetting swiftMode = settings().swiftMode();
    const MenuItemPtr item = swiftMode != SwiftModeSetting::Off ? m_role.itemAt(position) : nullptr;
    if (item) {
        SwiftMode::Hover hover;
        hover.swiftMode = swiftMode;
        hover.mouseButtonPressed = mouseButtonPressed();
        hover.ringVisible = m_role.windowVisible();
        hover.position = position;
        hover.lastSwiftItemIndex = m_lastSwiftItemIndex;
        // Asking whether an item runs costs a look at the desktop: only one mode needs it.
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

// What the user does

void RingCore::didClickItemForSection(RingView*, qint64, qint64 position)
{
    if (m_folderPopover && m_role.clickClosesFolderBrowser()) {
        closeFolderBrowser();
        return;
    }
    const MenuItemPtr item = m_role.itemAt(position);
    if (!item)
        return;
    if (item->canHoldSubitems()) {
        if (auto collection = std::dynamic_pointer_cast<CollectionMenuItem>(item))
            m_role.openCollection(position, std::move(collection));
        return;
    }
    if (const auto* file = dynamic_cast<const FileMenuItem*>(item.get());
        file && file->isDirectory()) {
        openFolder(position);
        return;
    }
    // What was opened keeps the focus: no re-activation.
    item->open();
    m_role.itemOpened();
}

void RingCore::openFolder(qint64 position)
{
    const auto* file = dynamic_cast<const FileMenuItem*>(m_role.itemAt(position).get());
    const RingItem* cell = m_ringView->itemForSection(0, position);
    if (!file || !cell)
        return;
    closeFolderBrowser();
    auto* browser = new DirectoryViewController(FileNames::toUrl(file->path()));
    m_folderPopover = new FolderPopover(browser, QRect(cell->mapToGlobal(QPoint()), cell->size()));
    connect(
        m_folderPopover, &FolderPopover::closed, this, [this] { m_folderClosedAt = m_clock(); });
    connect(m_folderPopover, &FolderPopover::finished, this, [this](bool selection) {
        // What was opened keeps the focus; a browser closed at its top leaves the ring.
        if (selection)
            m_role.itemOpened();
        else
            KeyboardFocus::instance()->takeFocus(m_window->windowHandle());
    });
    m_folderPopover->present();
}

void RingCore::closeFolderBrowser()
{
    if (!m_folderPopover)
        return;
    // Closed on purpose: neither its closing nor its finishing speaks for the user.
    m_folderPopover->disconnect(this);
    m_folderPopover->close();
    m_folderPopover = nullptr;
}

void RingCore::didRightClickItemForSection(RingView*, qint64, qint64 position)
{
    m_contextMenus->rightClickItem(position, QCursor::pos());
}

void RingCore::didRightClickOutsideOfItemInSection(RingView*, qint64, qint64 position)
{
    m_contextMenus->rightClickOutside(position, QCursor::pos());
}

void RingCore::didMoveItemFromSection(
    RingView*, qint64, qint64 fromPosition, qint64, qint64 toPosition)
{
    // The view shows the new order already; when the list cannot follow, it shows the list's.
    if (m_role.dropPolicy().moveItem(fromPosition, toPosition))
        m_role.persistItems();
    else
        reload();
}

bool RingCore::canDropItemInSection(RingView*, qint64, qint64 position, qint64, qint64 ontoPosition)
{
    return m_role.dropPolicy().canDropItem(position, ontoPosition);
}

void RingCore::didDropItemInSection(RingView*, qint64, qint64 position, qint64, qint64 ontoPosition)
{
    if (m_role.dropPolicy().dropItem(position, ontoPosition))
        m_role.persistItems();
    // The view let go of the dragged cell: the reload puts back what the list holds.
    reload();
}

bool RingCore::didReceiveDrag(RingView*, const RingDraggingInfo& info, qint64, qint64 position)
{
    const bool inserted = m_role.dropPolicy().insertDragged(info, position) > 0;
    if (inserted)
        m_role.persistItems();
    reload();
    return inserted;
}

bool RingCore::canDrop(RingView*, const RingDraggingInfo& info, qint64, qint64 position)
{
    return m_role.dropPolicy().canDrop(info, position);
}

bool RingCore::didDrop(RingView*, const RingDraggingInfo& info, qint64, qint64 position)
{
    const RingDropPolicy::DropResult result = m_role.dropPolicy().drop(info, position);
    if (result.added > 0) {
        m_role.persistItems();
        m_role.itemsAddedToCollection();
    }
    // What opened the documents keeps the focus.
    if (result.opened > 0)
        m_role.itemOpened();
    return result.added > 0 || result.opened > 0;
}

// Menu host

QWidget* RingCore::hostWindow() const
{
    return m_window.get();
}

bool RingCore::toolkitAvailable() const
{
    return KTSchemeCommunicationCenter::defaultCenter().isRecipientReachable();
}

MenuItemPtr RingCore::itemAtPosition(qint64 position) const
{
    return m_role.itemAt(position);
}

QList<MenuItemPtr> RingCore::currentItems()
{
    return m_role.currentItems();
}

MenuItemArray* RingCore::itemList()
{
    return m_role.itemList();
}

void RingCore::itemsChanged()
{
    m_role.itemsChanged();
}

void RingCore::removeItem(const MenuItemPtr& item)
{
    m_role.removeItem(item);
}

void RingCore::itemOpened()
{
    m_role.itemOpened();
}

// Keyboard

bool RingCore::keyMonitorInstalled() const
{
    return RingKeyMonitor::instance().contains(*this);
}

bool RingCore::handleKeyPress(QKeyEvent& event, bool inRingWindow)
{
    RingKeyHandler::Press press;
    press.virtualKey = RingKeyHandler::virtualKeyFor(event.key());
    press.inRingWindow = inRingWindow;
    press.mouseButtonPressed = press.inRingWindow && mouseButtonPressed();
    press.itemCount = m_role.itemCount();
    press.highlightedPosition = m_ringView->highlightedItemPosition();

    const RingKeyHandler::Result result
        = m_keyHandler.handle(press, m_pressTimeline.pressedAt(event.timestamp(), m_clock()));
    switch (result.action) {
    case RingKeyHandler::Action::PassOn:
        return false;
    case RingKeyHandler::Action::Consume:
        return true;
    case RingKeyHandler::Action::Hide:
        m_role.escapePressed();
        return true;
    case RingKeyHandler::Action::Highlight:
        m_ringView->highlightItemInSection(0, result.position);
        return true;
    case RingKeyHandler::Action::Open:
        didClickItemForSection(m_ringView.get(), 0, result.position);
        return true;
    }
    return true;
}

bool RingCore::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window.get())
        return false;
    if (event->type() == QEvent::Resize)
        layoutWindowContents();
    else if (event->type() == QEvent::WindowActivate)
        m_role.windowActivated();
    return false;
}

void RingCore::layoutWindowContents()
{
    const QSize size = m_window->size();
    m_ringView->setGeometry(QRect(QPoint(0, 0), size));
    m_closeButton->setGeometry(CloseButton::ringButtonFrame(size));
}
