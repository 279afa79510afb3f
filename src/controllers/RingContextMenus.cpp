#include "controllers/RingContextMenus.h"

#include "controllers/ContextMenuEntries.h"
#include "controllers/RingMenuHost.h"
#include "foundation/MainQueue.h"
#include "platform/Workspace.h"

#include <QAction>
#include <QMenu>

namespace {

// A leading mnemonic on every entry: typing an entry's first letter picks it, and where
// several start alike it steps through them.
// The title names the menu's window to the display and to assistive technology.
std::unique_ptr<QMenu> makeMenu(const QString& name, const QString& title)
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(name);
    menu->setWindowTitle(title);
    return menu;
}

// Doubling comes before the leading mark is added, or that mark would be doubled too: "R&D"
// becomes "&R&&D", shown as R&D with R as its mnemonic.
QString entryTitle(const QString& title)
{
    QString escaped = title;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('&') + escaped;
}

} // namespace

RingContextMenus::RingContextMenus(RingMenuHost& host, bool newScriptOffered, RingRole::Kind ring)
    : m_host(host)
    , m_ring(ring)
    , m_actions(host)
{
    buildItemMenu();
    if (m_ring == RingRole::Kind::Main)
        buildOutsideItemMenu(newScriptOffered);
}

RingContextMenus::~RingContextMenus() = default;

QAction* RingContextMenus::addEntry(
    QMenu* menu, const QString& title, void (ContextMenuActions::*action)())
{
    QAction* entry = menu->addAction(entryTitle(title));
    connect(entry, &QAction::triggered, this, [this, action] { (m_actions.*action)(); });
    return entry;
}

void RingContextMenus::buildItemMenu()
{
    m_itemMenu = makeMenu(QStringLiteral("itemMenu"), tr("Item Menu"));
    m_openWithItemMenu = makeMenu(QStringLiteral("openWithItemMenu"), tr("Open With"));
    m_openWithMenuItem = m_itemMenu->addMenu(m_openWithItemMenu.get());
    m_openWithMenuItem->setText(entryTitle(tr("Open With...")));
    m_editMenuItem = addEntry(m_itemMenu.get(), tr("Edit"), &ContextMenuActions::edit);
    m_renameMenuItem = addEntry(m_itemMenu.get(), tr("Rename"), &ContextMenuActions::rename);
    if (m_ring == RingRole::Kind::Main) {
        m_ungroupMenuItem = addEntry(
            m_itemMenu.get(), tr("Ungroup Collection"), &ContextMenuActions::ungroupCollection);
    }
    m_quitMenuItem
        = addEntry(m_itemMenu.get(), tr("Quit Application"), &ContextMenuActions::quitApp);
    m_removeMenuItem
        = addEntry(m_itemMenu.get(), tr("Remove from Orvex"), &ContextMenuActions::remove);
    if (m_ring == RingRole::Kind::Main) {
        m_keepMenuItem
            = addEntry(m_itemMenu.get(), tr("Keep in Orvex"), &ContextMenuActions::keepApp);
    }

    connect(m_itemMenu.get(), &QMenu::aboutToShow, this, [this] {
        m_itemMenuVisible = true;
        m_menuHeld = true;
    });
    connect(m_itemMenu.get(), &QMenu::aboutToHide, this, [this] { menuClosed(true); });
}

void RingContextMenus::buildOutsideItemMenu(bool newScriptOffered)
{
    m_outsideItemMenu = makeMenu(QStringLiteral("outsideItemMenu"), tr("Ring Menu"));
    addEntry(m_outsideItemMenu.get(), tr("New Collection"), &ContextMenuActions::newCollection);
    if (newScriptOffered) {
        addEntry(m_outsideItemMenu.get(), tr("New Script"), &ContextMenuActions::newScript);
    }
    connect(m_outsideItemMenu.get(), &QMenu::aboutToShow, this, [this] { m_menuHeld = true; });
    connect(m_outsideItemMenu.get(), &QMenu::aboutToHide, this, [this] { menuClosed(false); });
}

void RingContextMenus::menuClosed(bool itemMenu)
{
    // Numbers the closings so that a delayed call knows whether it is the latest. With closings at
    // 0 and 300 ms, the call at 500 ms finds the count at 2 and keeps the hold; the one at 800 ms
    // releases it.
    const int closes = ++m_menuCloses;
    MainQueue::asyncAfter(kItemMenuCloseDelay, this, [this, itemMenu, closes] {
        if (itemMenu)
            m_itemMenuVisible = false;
        // Only the last closing lets go: a menu opened since holds the ring itself.
        if (closes == m_menuCloses && !m_itemMenu->isVisible()
            && !(m_outsideItemMenu && m_outsideItemMenu->isVisible()))
            m_menuHeld = false;
    });
}

// The two overlap: a dialog started from a menu keeps the ring after the menu's own delay has run
// out.
bool RingContextMenus::holdsRing() const
{
    return m_menuHeld || m_actions.holdsRing();
}

void RingContextMenus::rebuildOpenWithMenu(const QStringList& applicationPaths)
{
    m_openWithItemMenu->clear();
    const Workspace* workspace = Workspace::instance();
    for (qsizetype i = 0; i < applicationPaths.size(); ++i) {
        const QString& path = applicationPaths.at(i);
        const QString name = workspace->displayName(path);
        // The icon is drawn at the menu's small icon size (16 pixels) only when shown.
        QAction* entry = m_openWithItemMenu->addAction(entryTitle(name));
        entry->setIcon(workspace->iconForFile(path));
        entry->setData(int(i));
        // The captured i is an index into applicationPaths, so the actions must be given this same
        // list in the same order.
        connect(entry, &QAction::triggered, this, [this, i] { m_actions.openWith(int(i)); });
        // The default application stands apart from the others.
        if (i == 0)
            m_openWithItemMenu->addSeparator();
    }
}

void RingContextMenus::rightClickItem(qint64 position, QPoint globalPosition)
{
    if (m_itemMenuVisible) {
        m_itemMenu->close();
        return;
    }
    const MenuItemPtr target = m_host.itemAtPosition(position);
    if (!target)
        return;
    m_target = target;
    m_actions.setTarget(target);
    const QStringList paths = target->openWithAppPaths().value_or(QStringList());
    const bool toolkit = m_host.toolkitAvailable();
    const std::optional<ContextMenuEntries> entries = m_ring == RingRole::Kind::Main
        ? ContextMenuEntries::forItem(*target, paths, toolkit)
        : ContextMenuEntries::forSubitem(*target, paths, toolkit);
    if (!entries || *entries == ContextMenuEntries())
        return;
    rebuildOpenWithMenu(paths);
    m_actions.setOpenWithAppPaths(paths);
    m_openWithMenuItem->setVisible(entries->openWith);
    m_editMenuItem->setVisible(entries->edit);
    m_renameMenuItem->setVisible(entries->rename);
    if (m_ungroupMenuItem)
        m_ungroupMenuItem->setVisible(entries->ungroup);
    m_quitMenuItem->setVisible(entries->quit);
    m_removeMenuItem->setVisible(entries->remove);
    if (m_keepMenuItem)
        m_keepMenuItem->setVisible(entries->keep);
    m_itemMenu->popup(globalPosition);
}

void RingContextMenus::rightClickOutside(qint64 position, QPoint globalPosition)
{
    if (m_itemMenuVisible) {
        m_itemMenu->close();
        return;
    }
    if (!m_outsideItemMenu)
        return;
    // Unlike in rightClickItem(), no item here is no reason to stop: the menu pops up all the
    // same.
    m_target = m_host.itemAtPosition(position);
    m_actions.setTarget(m_target);
    m_outsideItemMenu->popup(globalPosition);
}
