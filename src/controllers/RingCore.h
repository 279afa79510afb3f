#pragma once

#include "browser/FolderPopover.h"
#include "controllers/PressTimeline.h"
#include "controllers/RingClock.h"
#include "controllers/RingHidePolicy.h"
#include "controllers/RingKeyHandler.h"
#include "controllers/RingMenuHost.h"
#include "controllers/RingWindowFade.h"
#include "controllers/RingWindowPool.h"
#include "platform/RunningApplication.h"
#include "ring/RingViewDataSource.h"
#include "ring/RingViewDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <chrono>
#include <memory>
#include <optional>

class CloseButton;
class QKeyEvent;
class RingContextMenus;
class RingRole;
class RingView;
class RingWindow;

// One ring on the screen, the main ring or a collection ring: a window leased from the pool
// with its ring view and close button, the fades, the keys (through the one RingKeyMonitor),
// the folder browser beside a folder's cell, the context menus, drops, the tint, the cells
// and swift mode. What differs between the two rings it asks its role (RingRole): the items,
// how changes are stored, and what Escape, the close button, opening an item and a click on
// a collection do. The role owns the core and places the window.
class RingCore : public QObject,
                 public RingViewDataSource,
                 public RingViewDelegate,
                 public RingMenuHost
{
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    // The clock times the keys' damping and what follows the fades.
    RingCore(RingRole& role, RingWindowPool& windows, RingClock clock);
    ~RingCore() override;

    RingWindow* window() const { return m_window.get(); }
    RingView* ringView() const override { return m_ringView.get(); }
    CloseButton* closeButton() const { return m_closeButton.get(); }
    // The folder browser beside a folder's cell while it is shown.
    FolderPopover* folderPopover() const { return m_folderPopover; }
    RingContextMenus* contextMenus() const { return m_contextMenus.get(); }
    Clock::time_point now() const { return m_clock(); }
    const RingClock& clock() const { return m_clock; }

    // Showing and hiding. The role places the window and maps it, reads its items, then
    // fades the ring in: the ring takes the keyboard and the keys.
    void placeAndMap(const QRect& frame);
    void fadeIn();
    // Closes the folder browser, fades out, lets go of the keys; the role hears ringHidden()
    // once the window is off the screen.
    void fadeOut();
    // The window's opacity as the fades drive it, also where no compositor shows it.
    double alphaValue() const { return m_fade.alphaValue(); }
    bool fading() const { return m_fade.running(); }
    // Set when a fade-in has finished, cleared when hiding starts.
    bool fadedIn() const { return m_fadedIn; }
    // When the last fade-in finished; kept after the ring hides.
    std::optional<Clock::time_point> menuShownTimestamp() const { return m_menuShownTimestamp; }
    // What the pointer is over, as far as this ring knows.
    RingHidePolicy::Hover hover() const;
    bool canClose() const { return m_canClose; }
    // Cleared while a modal action runs; every hide is refused meanwhile.
    void setCanClose(bool canClose) override { m_canClose = canClose; }

    // Rebuilds the cells. running: the running applications as just read, else they are
    // read once for the whole reload.
    void reload(bool immediately = true, std::optional<QList<RunningApplication>> running = {});
    void refreshWindowTint();
    // The centre of the cell's frame in global coordinates; none without a cell there.
    std::optional<QPointF> cellCentre(qint64 position) const;
    void closeFolderBrowser();

    // Keys
    bool keyMonitorInstalled() const;
    std::optional<Clock::time_point> keydownDate() const { return m_keyHandler.keydownDate(); }
    qint64 lastSwiftItemIndex() const { return m_lastSwiftItemIndex; }
    // From the key monitor, for a key press while this ring is in front; inRingWindow: the
    // key came to the window of a shown ring. Answers whether the key was taken.
    bool handleKeyPress(QKeyEvent& event, bool inRingWindow);

    // RingMenuHost
    QObject* hostObject() override { return this; }
    QWidget* hostWindow() const override;
    bool toolkitAvailable() const override;
    MenuItemPtr itemAtPosition(qint64 position) const override;
    QList<MenuItemPtr> currentItems() override;
    MenuItemArray* itemList() override;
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
    void observeSettings();
    void layoutWindowContents();
    void openFolder(qint64 position);
    bool itemIsRunning(const MenuItem& item) const;

    RingRole& m_role;
    RingClock m_clock;
    // Declared first, so that what this ring put on the window is gone before it goes back.
    RingWindowPool::Lease m_window;
    std::unique_ptr<RingView> m_ringView;
    std::unique_ptr<CloseButton> m_closeButton;
    RingWindowFade m_fade;
    bool m_fadedIn = false;
    std::optional<Clock::time_point> m_menuShownTimestamp;
    bool m_canClose = true;
    RingKeyHandler m_keyHandler;
    PressTimeline m_pressTimeline;
    QPointer<FolderPopover> m_folderPopover;
    std::optional<Clock::time_point> m_folderClosedAt;
    // The item swift mode opened last, so that a folder or collection does not open again
    // under the pointer.
    qint64 m_lastSwiftItemIndex = -1;
    std::optional<QList<RunningApplication>> m_runningDuringReload;
    std::unique_ptr<RingContextMenus> m_contextMenus;
};
