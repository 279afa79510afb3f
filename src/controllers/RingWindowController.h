#pragma once

#include "browser/FolderPopover.h"
#include "controllers/CollectionWindowControllerDelegate.h"
#include "controllers/MainRingController.h"
#include "controllers/PressTimeline.h"
#include "controllers/RingClock.h"
#include "controllers/RingKeyHandler.h"
#include "controllers/RingMenuHost.h"
#include "controllers/RingWindowFade.h"
#include "platform/RunningApplication.h"
#include "ring/RingViewDataSource.h"
#include "ring/RingViewDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>

class CloseButton;
class CollectionMenuItem;
class CollectionWindowController;
class MenuItem;
class MenuItemArray;
class QKeyEvent;
class RingDropPolicy;
class RingContextMenus;
class RingView;
class RingWindow;
class RingWindowPool;

// The main ring: one ring window with its ring view and close button, the item list with the
// running applications merged in after the kept items, showing round a point with a fade-in,
// hiding with a fade-out (both at once where no compositor could show them), opening items on
// click, Return and (in swift mode) hover, and the keyboard while the ring is shown. A click on
// a collection opens a collection ring over it, which this controller owns and answers for
// (CollectionWindowControllerDelegate); the two rings hide together. It lives for
// one appearance of the ring: when a fade-out has finished it says didDisappear and its owner
// drops it.
class RingWindowController : public MainRingController,
                             public RingViewDataSource,
                             public RingViewDelegate,
                             public RingMenuHost,
                             public CollectionWindowControllerDelegate
{
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kFadeDurationMs = RingWindowFade::kDurationMs;

    // The window comes from the pool and goes back to it; the pool outlives the controller.
    // The clock times the close button's delay and the keys' damping, also those of the
    // collection rings it opens.
    explicit RingWindowController(RingWindowPool& windows, RingClock clock = Clock::now);
    ~RingWindowController() override;

    // MainRingController
    void showWindowAtScreenPosition(QPointF position) override;
    void hideWindow(bool reactivatePrevious) override;
    void hideWindow(bool reactivate, bool force) override;
    bool windowVisible() const override;
    bool mouseHoveringOverMenu() const override;
    QRectF windowFrame() const override;

    void refreshItems() { refreshItems(true); }
    void refreshItems(bool animated);
    void persistItems();
    void refreshWindowTint();
    // Rebuilds the ring's cells from the list as it stands.
    void reloadData();
    // Whether the companion application answers.
    bool toolkitAvailable() const override;
    // Runs whenever the desktop's running applications change.
    void mergeRunningApplications();

    bool canClose() const { return m_canClose; }
    // Cleared while a modal action runs; every hide is refused meanwhile.
    void setCanClose(bool canClose) override { m_canClose = canClose; }
    qint64 lastSwiftItemIndex() const { return m_lastSwiftItemIndex; }
    std::optional<Clock::time_point> menuShownTimestamp() const { return m_menuShownTimestamp; }
    std::optional<Clock::time_point> keydownDate() const { return m_keyHandler.keydownDate(); }
    bool keyMonitorInstalled() const { return m_keyMonitorInstalled; }
    std::optional<RunningApplication> lastFrontmostApp() const { return m_lastFrontmostApp; }
    // The window's opacity as the fades drive it, also where no compositor shows it.
    double alphaValue() const;

    MenuItemArray& menuItems() { return *m_menuItems; }
    RingWindow* window() const { return m_window.get(); }
    RingView* ringView() const override { return m_ringView; }
    CloseButton* closeButton() const { return m_closeButton; }
    // The folder browser beside a folder's cell while it is shown.
    FolderPopover* folderPopover() const { return m_folderPopover; }
    RingContextMenus* contextMenus() const { return m_contextMenus.get(); }
    // The open collection ring, else none.
    CollectionWindowController* collectionController() const
    {
        return m_collectionController.get();
    }

    // RingMenuHost
    QObject* hostObject() override { return this; }
    QWidget* hostWindow() const override;
    MenuItemPtr itemAtPosition(qint64 position) const override { return itemAt(position); }
    QList<MenuItemPtr> currentItems() override;
    MenuItemArray* itemList() override { return m_menuItems.get(); }
    void itemsChanged() override;
    void removeItem(const MenuItemPtr& item) override;
    void itemOpened() override { hideWindow(false); }

    // CollectionWindowControllerDelegate
    void collectionWindowControllerShouldPersistItems(
        CollectionWindowController* controller) override;
    void collectionWindowControllerShouldClose(CollectionWindowController* controller) override;
    void collectionWindowControllerDidSelectItem(CollectionWindowController* controller) override;
    // How long after a collection ring closed the main ring is read again.
    static constexpr std::chrono::milliseconds kCollectionReloadDelay { 300 };

    // RingViewDataSource
    qint64 numberOfSectionsInRingView(RingView* ringView) override;
    qint64 numberOfItemsInSection(RingView* ringView, qint64 section) override;
    RingItem* itemForSection(RingView* ringView, qint64 section, qint64 position) override;
    bool sectionSupportsDrop(RingView* ringView, qint64 section) override;
    bool shouldDisplayTitleOfItemForSection(
        RingView* ringView, qint64 section, qint64 position) override;

    // RingViewDelegate
    void didClickItemForSection(RingView* ringView, qint64 section, qint64 position) override;
    void didRightClickItemForSection(RingView* ringView, qint64 section, qint64 position) override;
    void didRightClickOutsideOfItemInSection(
        RingView* ringView, qint64 section, qint64 position) override;
    void didMoveItemFromSection(RingView* ringView, qint64 fromSection, qint64 fromPosition,
        qint64 toSection, qint64 toPosition) override;
    bool canDropItemInSection(RingView* ringView, qint64 section, qint64 position,
        qint64 ontoSection, qint64 ontoPosition) override;
    void didDropItemInSection(RingView* ringView, qint64 section, qint64 position,
        qint64 ontoSection, qint64 ontoPosition) override;
    bool didReceiveDrag(
        RingView* ringView, const RingDraggingInfo& info, qint64 section, qint64 position) override;
    bool canDrop(
        RingView* ringView, const RingDraggingInfo& info, qint64 section, qint64 position) override;
    bool didDrop(
        RingView* ringView, const RingDraggingInfo& info, qint64 section, qint64 position) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void observeSettings();
    void layoutWindowContents();
    void fadeTo(double alpha);
    void fadeInFinished();
    void fadeOutFinished();
    void installKeyMonitor();
    void removeKeyMonitor();
    bool handleKeyPress(QObject* receiver, QKeyEvent* event);
    bool mouseButtonPressed() const;
    std::shared_ptr<MenuItem> itemAt(qint64 position) const;
    void reloadRing(bool immediately, std::optional<QList<RunningApplication>> running = {});
    bool itemIsRunning(const MenuItem& item) const;
    void openCollection(qint64 position);
    void closeCollection();
    void highlightCollection(const QString& identity);
    void openFolder(qint64 position);

    RingClock m_clock;
    bool m_canClose = true;
    RingKeyHandler m_keyHandler;
    PressTimeline m_pressTimeline;
    bool m_keyMonitorInstalled = false;
    std::optional<RunningApplication> m_lastFrontmostApp;
    std::optional<Clock::time_point> m_menuShownTimestamp;
    std::unique_ptr<MenuItemArray> m_menuItems;
    std::unique_ptr<RingDropPolicy> m_dropPolicy;
    // Until the list is first refreshed or merged, it is as construction read it.
    bool m_itemsAsConstructed = true;
    RingWindowPool& m_windows;
    std::unique_ptr<RingWindow> m_window;
    QPointer<FolderPopover> m_folderPopover;
    std::optional<Clock::time_point> m_folderClosedAt;
    RingView* m_ringView = nullptr; // owned by the window
    CloseButton* m_closeButton = nullptr; // owned by the window
    qint64 m_lastSwiftItemIndex = -1;

    std::optional<QList<RunningApplication>> m_runningDuringReload;
    RingWindowFade* m_fade = nullptr;
    std::unique_ptr<RingContextMenus> m_contextMenus;
    std::unique_ptr<CollectionWindowController> m_collectionController;
};
