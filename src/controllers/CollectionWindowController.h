#pragma once

#include "browser/FolderPopover.h"
#include "controllers/PressTimeline.h"
#include "controllers/RingClock.h"
#include "controllers/RingKeyHandler.h"
#include "controllers/RingMenuHost.h"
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
class CollectionWindowControllerDelegate;
class QKeyEvent;
class RingContextMenus;
class RingDropPolicy;
class RingView;
class RingWindow;
class RingWindowFade;
class RingWindowPool;

// The collection ring: a second, smaller ring over the main one, centred on the collection's
// cell, showing the collection's members and no running applications. It has its own window,
// ring view, close button and keys, a reduced item menu and drop rules. It never closes the
// main ring itself: closing, opening a member and writing the list go to its delegate, the
// main ring controller, which owns it. Its changes are made to the collection object of the
// main list, so writing that list writes them.
class CollectionWindowController : public QObject,
                                   public RingViewDataSource,
                                   public RingViewDelegate,
                                   public RingMenuHost
{
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    CollectionWindowController(RingWindowPool& windows,
        std::shared_ptr<CollectionMenuItem> collection,
        CollectionWindowControllerDelegate* delegate, RingClock clock);
    ~CollectionWindowController() override;

    // Centres the ring on the point (the collection cell's centre, global coordinates). The
    // ring is never moved onto the screen.
    void showWindowAtScreenPosition(QPointF position);
    // Fades the ring out, unless a modal action runs.
    void hideWindow();
    // Hides the ring and deletes this controller once the fade-out has run. Its delegate is
    // not told anything more.
    void hideAndRelease();

    // Set when the fade-in has finished, cleared when hiding starts.
    bool windowVisible() const { return m_windowVisible; }
    // Over the collection ring's frame, or a folder browser it shows.
    bool mouseHoveringOverMenu() const;
    bool canClose() const { return m_canClose; }

    std::shared_ptr<CollectionMenuItem> collectionItem() const { return m_collectionItem; }
    // Shows another collection object (the same collection read afresh, or a member
    // collection opened in its place) and reloads the ring.
    void setCollectionItem(std::shared_ptr<CollectionMenuItem> collection);
    CollectionWindowControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(CollectionWindowControllerDelegate* delegate) { m_delegate = delegate; }

    void persistItems();
    void refreshWindowTint();
    RingWindow* window() const { return m_window.get(); }
    CloseButton* closeButton() const { return m_closeButton; }
    FolderPopover* folderPopover() const { return m_folderPopover; }
    RingContextMenus* contextMenus() const { return m_contextMenus.get(); }
    bool keyMonitorInstalled() const { return m_keyMonitorInstalled; }
    double alphaValue() const;

    // RingMenuHost
    QObject* hostObject() override { return this; }
    QWidget* hostWindow() const override;
    RingView* ringView() const override { return m_ringView; }
    void setCanClose(bool canClose) override { m_canClose = canClose; }
    bool toolkitAvailable() const override;
    MenuItemPtr itemAtPosition(qint64 position) const override;
    QList<MenuItemPtr> currentItems() override;
    MenuItemArray* itemList() override { return nullptr; }
    void itemsChanged() override;
    void removeItem(const MenuItemPtr& item) override;
    void itemOpened() override;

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
    void observeChanges();
    void runningApplicationsChanged();
    void reloadRing();
    void layoutWindowContents();
    void installKeyMonitor();
    void removeKeyMonitor();
    bool handleKeyPress(QObject* receiver, QKeyEvent* event);
    bool mouseButtonPressed() const;
    void openFolder(qint64 position);
    void closeFolder();
    void selected();
    void askToClose();
    void dropCompositeIcon();

    bool m_windowVisible = false;
    bool m_canClose = true;
    RingClock m_clock;
    CollectionWindowControllerDelegate* m_delegate = nullptr;
    std::shared_ptr<CollectionMenuItem> m_collectionItem;
    RingWindowPool& m_windows;
    std::unique_ptr<RingWindow> m_window;
    RingView* m_ringView = nullptr; // owned by the window
    CloseButton* m_closeButton = nullptr; // owned by the window
    RingWindowFade* m_fade = nullptr;
    RingKeyHandler m_keyHandler { RingKeyHandler::Ring::Collection };
    PressTimeline m_pressTimeline;
    bool m_keyMonitorInstalled = false;
    QPointer<FolderPopover> m_folderPopover;
    std::optional<Clock::time_point> m_folderClosedAt;
    // The member swift mode opened last, so that a folder does not reopen under the pointer.
    qint64 m_lastSwiftItemIndex = -1;
    QList<RunningApplication> m_regularRunning;
    std::unique_ptr<RingContextMenus> m_contextMenus;
    std::unique_ptr<RingDropPolicy> m_dropPolicy;
    bool m_releaseWhenHidden = false;
};
