#pragma once

#include "controllers/RingClock.h"
#include "controllers/RingCore.h"
#include "controllers/RingRole.h"
#include "platform/RunningApplication.h"

#include <QList>
#include <QObject>

#include <memory>

class CollectionMenuItem;
class CollectionWindowControllerDelegate;
class RingDropPolicy;
class RingWindowPool;

// A collection ring's role over its ring core (RingCore): a second, smaller ring over the main
// one, centred on the collection's cell, moved only as far as it takes to stay on the monitor
// under the pointer, showing the
// collection's members and no running applications, with running dots for the application
// kinds only. It never closes the main ring itself: Escape and the close button (at once),
// opening a member and writing the list go to its delegate, the main ring controller, which
// owns it. A member collection takes this ring's place. Its changes are made to the
// collection object of the main list, so writing that list writes them.
class CollectionWindowController : public QObject, public RingRole
{
    Q_OBJECT
public:
    CollectionWindowController(RingWindowPool& windows,
        std::shared_ptr<CollectionMenuItem> collection,
        CollectionWindowControllerDelegate* delegate, RingClock clock);
    ~CollectionWindowController() override;

    RingCore& core() const { return *m_core; }
    RingWindow* window() const { return m_core->window(); }
    RingView* ringView() const { return m_core->ringView(); }

    // Centres the ring on the point (the collection cell's centre, global coordinates), moved
    // just enough to lie on the monitor under the pointer where it would reach beyond it.
    void showWindowAtScreenPosition(QPointF position);
    // Fades the ring out, unless a modal action runs.
    void hideWindow();
    // Hides the ring and deletes this controller once the fade-out has run. Its delegate is
    // not told anything more.
    void hideAndRelease();

    // Over the collection ring's frame, or a folder browser it shows.
    bool mouseHoveringOverMenu() const;
    bool canClose() const { return m_core->canClose(); }

    std::shared_ptr<CollectionMenuItem> collectionItem() const { return m_collectionItem; }
    // Shows another collection object (the same collection read afresh, or a member
    // collection opened in its place) and reloads the ring.
    void setCollectionItem(std::shared_ptr<CollectionMenuItem> collection);
    CollectionWindowControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(CollectionWindowControllerDelegate* delegate) { m_delegate = delegate; }

    // RingRole
    qint64 itemCount() const override;
    MenuItemPtr itemAt(qint64 position) const override;
    QList<MenuItemPtr> currentItems() override;
    MenuItemArray* itemList() override { return nullptr; }
    RingDropPolicy& dropPolicy() override { return *m_dropPolicy; }
    void persistItems() override;
    void itemsChanged() override;
    void removeItem(const MenuItemPtr& item) override;
    // Nothing dropped onto a member is added to anything.
    void itemsAddedToCollection() override { }
    bool showsRunningDot(const MenuItem& item) const override;
    // Set when the fade-in has finished, cleared when hiding starts.
    bool windowVisible() const override { return m_core->fadedIn(); }
    void openCollection(qint64 position, std::shared_ptr<CollectionMenuItem> collection) override;
    bool clickClosesFolderBrowser() const override { return true; }
    void itemOpened() override;
    void escapePressed() override { askToClose(); }
    void closeButtonClicked() override { askToClose(); }
    void ringHidden() override;

private:
    void runningApplicationsChanged();
    void askToClose();

    CollectionWindowControllerDelegate* m_delegate = nullptr;
    std::shared_ptr<CollectionMenuItem> m_collectionItem;
    QList<RunningApplication> m_regularRunning;
    std::unique_ptr<RingDropPolicy> m_dropPolicy;
    bool m_releaseWhenHidden = false;
    // Declared last: it goes first, while what it asks about is still there.
    std::unique_ptr<RingCore> m_core;
};
