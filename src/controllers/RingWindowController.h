#pragma once

#include "controllers/CollectionWindowControllerDelegate.h"
#include "controllers/MainRingController.h"
#include "controllers/RingClock.h"
#include "controllers/RingCore.h"
#include "controllers/RingRole.h"
#include "controllers/RingWindowFade.h"
#include "platform/RunningApplication.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

class CollectionWindowController;
class MenuItemArray;
class RingDropPolicy;
class RingWindowPool;

// The main ring's role over its ring core (RingCore): the item list with the running
// applications merged in after the kept items, placed round a point and clamped to the
// screen, hiding with the application before it activated again on Escape and on the close
// button (0.75 s after the fade-in), and opening a collection ring over a clicked collection,
// which it owns and answers for (CollectionWindowControllerDelegate); the two rings hide
// together. It lives for one appearance of the ring: when a fade-out has finished it says
// didDisappear and its owner drops it.
class RingWindowController : public MainRingController,
                             public RingRole,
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

    RingCore& core() const { return *m_core; }
    RingWindow* window() const { return m_core->window(); }
    RingView* ringView() const { return m_core->ringView(); }

    // MainRingController
    void showWindowAtScreenPosition(QPointF position) override;
    void hideWindow(bool reactivatePrevious) override;
    void hideWindow(bool reactivate, bool force) override;
    bool windowVisible() const override;
    bool mouseHoveringOverMenu() const override;
    QRectF windowFrame() const override;

    void refreshItems() { refreshItems(true); }
    void refreshItems(bool animated);
    // Runs whenever the desktop's running applications change.
    void mergeRunningApplications();
    std::optional<RunningApplication> lastFrontmostApp() const { return m_lastFrontmostApp; }
    MenuItemArray& menuItems() { return *m_menuItems; }
    // The open collection ring, else none.
    CollectionWindowController* collectionController() const
    {
        return m_collectionController.get();
    }

    // RingRole
    qint64 itemCount() const override;
    MenuItemPtr itemAt(qint64 position) const override;
    QList<MenuItemPtr> currentItems() override;
    MenuItemArray* itemList() override { return m_menuItems.get(); }
    RingDropPolicy& dropPolicy() override { return *m_dropPolicy; }
    void persistItems() override;
    void itemsChanged() override;
    void removeItem(const MenuItemPtr& item) override;
    void itemsAddedToCollection() override { refreshItems(true); }
    bool showsRunningDot(const MenuItem&) const override { return true; }
    void openCollection(qint64 position, std::shared_ptr<CollectionMenuItem> collection) override;
    bool clickClosesFolderBrowser() const override { return false; }
    void itemOpened() override { hideWindow(false); }
    void escapePressed() override { hideWindow(true); }
    void closeButtonClicked() override;
    void ringHidden() override;
    void windowActivated() override;

    // CollectionWindowControllerDelegate
    void collectionWindowControllerShouldPersistItems(
        CollectionWindowController* controller) override;
    void collectionWindowControllerShouldClose(CollectionWindowController* controller) override;
    void collectionWindowControllerDidSelectItem(CollectionWindowController* controller) override;
    // How long after a collection ring closed the main ring is read again.
    static constexpr std::chrono::milliseconds kCollectionReloadDelay { 300 };

private:
    void observeSettings();
    void closeCollection();
    void highlightCollection(const QString& identity);

    RingWindowPool& m_windows;
    std::optional<RunningApplication> m_lastFrontmostApp;
    std::unique_ptr<MenuItemArray> m_menuItems;
    std::unique_ptr<RingDropPolicy> m_dropPolicy;
    // Until the list is first refreshed or merged, it is as construction read it.
    bool m_itemsAsConstructed = true;
    std::unique_ptr<CollectionWindowController> m_collectionController;
    // Declared last: it goes first, while what it asks about is still there.
    std::unique_ptr<RingCore> m_core;
};
