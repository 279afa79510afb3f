#include "controllers/CollectionWindowController.h"

#include "controllers/CollectionWindowControllerDelegate.h"
#include "controllers/RingDropPolicy.h"
#include "controllers/RingHidePolicy.h"
#include "controllers/RingPlacement.h"
#include "foundation/NotFound.h"
#include "items/AppMenuItem.h"
#include "items/CollectionMenuItem.h"
#include "items/CoreMenuItem.h"
#include "items/ImageCache.h"
#include "items/RunningAppMenuItem.h"
#include "platform/Screens.h"
#include "platform/Workspace.h"
#include "ring/RingView.h"
#include "ring/RingWindow.h"
#include "settings/AppSettings.h"

#include <QCursor>

#include <algorithm>
#include <optional>

namespace {

QList<RunningApplication> regularApplications()
{
    QList<RunningApplication> regular;
    for (const RunningApplication& app : Workspace::instance()->runningApplications()) {
        if (app.activationPolicy() == RunningApplication::ActivationPolicy::Regular)
            regular.append(app);
    }
    return regular;
}

// The monitor the pointer is on, else the one the point is on.
std::optional<QRect> screenUnderPointer(QPointF point)
{
    const QList<QRect> frames = Screens::instance()->frames();
    for (const QPointF& spot : { QPointF(QCursor::pos()), point }) {
        for (const QRect& frame : frames) {
            if (QRectF(frame).contains(spot))
                return frame;
        }
    }
    return {};
}

} // namespace

CollectionWindowController::CollectionWindowController(RingWindowPool& windows,
    std::shared_ptr<CollectionMenuItem> collection, CollectionWindowControllerDelegate* delegate,
    RingClock clock)
    : RingRole(Kind::Collection)
    , m_delegate(delegate)
    , m_collectionItem(std::move(collection))
    , m_regularRunning(regularApplications())
    , m_dropPolicy(std::make_unique<RingDropPolicy>([this] { return m_collectionItem; }))
    , m_core(std::make_unique<RingCore>(*this, windows, std::move(clock)))
{
    connect(Workspace::instance(), &Workspace::runningApplicationsChanged, this,
        &CollectionWindowController::runningApplicationsChanged);
}

CollectionWindowController::~CollectionWindowController() = default;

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
        m_core->reload();
}

// Showing and hiding

void CollectionWindowController::showWindowAtScreenPosition(QPointF position)
{
    const qreal side
        = RingPlacement::collectionRingSide(AppSettings::sharedInstance().menuSizeSettings());
    QRectF frame = RingPlacement::frameAround(position, side);
    // Near an edge the ring would reach beyond its monitor, members out of the pointer's reach.
    if (const std::optional<QRect> screen = screenUnderPointer(position))
        frame = RingPlacement::keptOnScreen(frame, QRectF(*screen));
    m_core->placeAndMap(frame.toRect());
    window()->raise();
    // Screen readers tell it from the main ring by the collection's name.
    ringView()->setAccessibleName(m_collectionItem->name());
    m_core->reload();
    m_core->fadeIn();
}

void CollectionWindowController::hideWindow()
{
    if (m_core->canClose())
        m_core->fadeOut();
}

void CollectionWindowController::hideAndRelease()
{
    m_delegate = nullptr;
    m_releaseWhenHidden = true;
    // Whatever held it open goes with its owner's decision.
    m_core->setCanClose(true);
    hideWindow();
}

void CollectionWindowController::ringHidden()
{
    if (m_releaseWhenHidden)
        deleteLater();
}

bool CollectionWindowController::mouseHoveringOverMenu() const
{
    return RingHidePolicy::mouseHoveringOverMenu(m_core->hover());
}

void CollectionWindowController::setCollectionItem(std::shared_ptr<CollectionMenuItem> collection)
{
    if (!collection)
        return;
    m_collectionItem = std::move(collection);
    m_core->reload();
}

void CollectionWindowController::askToClose()
{
    if (m_delegate)
        m_delegate->collectionWindowControllerShouldClose(this);
}

void CollectionWindowController::itemOpened()
{
    if (m_delegate)
        m_delegate->collectionWindowControllerDidSelectItem(this);
}

void CollectionWindowController::openCollection(
    qint64, std::shared_ptr<CollectionMenuItem> collection)
{
    // A collection among the members (written by hand or by another version) takes this
    // ring's place: rings do not pile up, however deep collections go. Swift mode does not
    // open what comes under the pointer there until the pointer moves on.
    ringView()->setMouseOverItemIndex(kNotFound);
    setCollectionItem(std::move(collection));
}

// The members

qint64 CollectionWindowController::itemCount() const
{
    return m_collectionItem->subitems().size();
}

MenuItemPtr CollectionWindowController::itemAt(qint64 position) const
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

void CollectionWindowController::persistItems()
{
    if (m_delegate)
        m_delegate->collectionWindowControllerShouldPersistItems(this);
}

void CollectionWindowController::itemsChanged()
{
    // A member's new look does not change the collection's identity: draw its icon afresh.
    ImageCache::sharedCache().removeImageForKey(m_collectionItem->identity());
    persistItems();
    m_core->reload();
}

void CollectionWindowController::removeItem(const MenuItemPtr& item)
{
    m_collectionItem->removeSubitem(item.get());
    persistItems();
    m_core->reload();
}

bool CollectionWindowController::showsRunningDot(const MenuItem& item) const
{
    // Only the kinds that stand for an application carry the running dot here.
    return dynamic_cast<const CoreMenuItem*>(&item) || dynamic_cast<const AppMenuItem*>(&item)
        || dynamic_cast<const RunningAppMenuItem*>(&item);
}
