#include "controllers/ContextMenuActions.h"

#include "chrome/Alert.h"
#include "controllers/RingMenuHost.h"
#include "foundation/NotFound.h"
#include "items/AppMenuItem.h"
#include "items/CollectionMenuItem.h"
#include "items/MenuItemArray.h"
#include "items/RunningAppMenuItem.h"
#include "items/ShellScriptMenuItem.h"
#include "platform/KeyboardFocus.h"
#include "ring/RingItem.h"
#include "ring/RingView.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

ContextMenuActions::ContextMenuActions(RingMenuHost& host)
    : m_host(host)
{ }

// Looks for the very object first, then for a single item of the same dynamic type and identity.
// With a reread list A, B, B and a target B of the old list, both B's match and the answer is
// kNotFound.
qint64 ContextMenuActions::currentPosition()
{
    if (!m_target)
        return kNotFound;
    const QList<MenuItemPtr> items = m_host.currentItems();
    const auto sameObject = [this](const MenuItemPtr& item) { return item == m_target; };
    const auto found = std::find_if(items.cbegin(), items.cend(), sameObject);
    if (found != items.cend())
        return qint64(found - items.cbegin());
    const QString identity = m_target->identity();
    const std::type_info& kind = typeid(*m_target);
    MenuItemPtr same;
    for (const MenuItemPtr& item : items) {
        if (typeid(*item) != kind || item->identity() != identity)
            continue;
        if (same)
            return kNotFound; // two candidates: neither is surely the one meant
        same = item;
    }
    if (!same)
        return kNotFound;
    // Callers go on to rename or remove m_target, so it must be the object the list holds now, not
    // the equal one from before.
    m_target = same;
    return qint64(items.indexOf(same));
}

// The comparison is strict: 499 ms after the release the ring is still held, at 500 ms it is free.
bool ContextMenuActions::holdsRing() const
{
    return m_running
        || (m_releasedAt && std::chrono::steady_clock::now() - *m_releasedAt < kReleaseDelay);
}

void ContextMenuActions::holdRing(bool hold)
{
    m_running = hold;
    m_host.setCanClose(!hold);
    if (hold)
        return;
    // Set before the window checks, so the delay also runs when no visible window can take the
    // keyboard.
    m_releasedAt = std::chrono::steady_clock::now();
    // The dialog had the keyboard; the ring takes it back for its own keys.
    QWidget* window = m_host.hostWindow();
    if (!window || !window->isVisible())
        return;
    KeyboardFocus::instance()->takeFocus(window->windowHandle());
}

void ContextMenuActions::changed()
{
    m_host.itemsChanged();
}

std::optional<QString> ContextMenuActions::askForName(
    const QString& message, const QString& button, const QString& placeholder)
{
    QPointer<QObject> controller(m_host.hostObject());
    Alert alert(m_host.hostWindow());
    alert.setMessageText(message);
    alert.addButton(button);
    alert.addButton(QCoreApplication::translate("ContextMenuActions", "Cancel"));
    QLineEdit* field = alert.addTextField(placeholder);
    const int response = alert.runModal();
    if (!controller)
        return std::nullopt;
    return response == Alert::kFirstButtonReturn ? field->text() : QString();
}

// The index counts in the list last given to setOpenWithAppPaths(); one outside it is ignored.
void ContextMenuActions::openWith(int index)
{
    if (!m_target || index < 0 || index >= m_openWithAppPaths.size())
        return;
    m_target->openWithAppPath(m_openWithAppPaths.at(index));
    m_host.itemOpened();
}

void ContextMenuActions::edit()
{
    if (!m_target || !m_target->canEdit() || !m_target->canStartEditing())
        return;
    const qint64 position = currentPosition();
    if (position == kNotFound)
        return;
    // The hold outlasts this method: it ends in the callback below, when the editor is done.
    holdRing(true);
    QPointer<QObject> controller(m_host.hostObject());
    RingItem* cell = m_host.ringView()->itemForSection(0, position);
    // The captured this is valid only as long as the controller, so the callback tests the
    // controller before it uses any member.
    m_target->startEditing(cell, [this, controller] {
        if (!controller)
            return;
        changed();
        holdRing(false);
    });
}

void ContextMenuActions::rename()
{
    if (!m_target || !m_target->canRename())
        return;
    holdRing(true);
    const MenuItemPtr asked = m_target;
    const std::optional<QString> name
        = askForName(QCoreApplication::translate("ContextMenuActions", "Rename Item"),
            QCoreApplication::translate("ContextMenuActions", "Rename"), asked->name());
    if (!name)
        return;
    if (!name->isEmpty() && m_target == asked && currentPosition() != kNotFound) {
        m_target->rename(*name);
        changed();
    }
    holdRing(false);
}

void ContextMenuActions::ungroupCollection()
{
    if (!m_target || m_target->subitems().isEmpty())
        return;
    const qint64 position = currentPosition();
    if (position == kNotFound)
        return;
    MenuItemArray* list = m_host.itemList();
    if (!list)
        return;
    holdRing(true);
    if (list->dissolveCollection(quint64(position)))
        changed();
    holdRing(false);
}

// Acts on the target alone, so it needs neither a position nor a hold on the ring.
void ContextMenuActions::quitApp()
{
    if (m_target && m_target->canQuit())
        m_target->quit();
}

void ContextMenuActions::remove()
{
    if (!m_target || dynamic_cast<const RunningAppMenuItem*>(m_target.get()))
        return;
    // Called for its side effect too: the host is then handed the object that is in the list now.
    if (currentPosition() == kNotFound)
        return;
    m_host.removeItem(m_target);
}

void ContextMenuActions::keepApp()
{
    const auto* running = dynamic_cast<const RunningAppMenuItem*>(m_target.get());
    if (!running)
        return;
    // Nothing to grant here: the application's desktop entry (or its executable when it has
    // none) is kept at once.
    const RunningApplication app = running->app();
    const QString path
        = app.desktopEntryPath().isEmpty() ? app.executablePath() : app.desktopEntryPath();
    if (path.isEmpty())
        return;
    MenuItemArray* list = m_host.itemList();
    const qint64 position = list ? currentPosition() : kNotFound;
    if (position == kNotFound)
        return;
    holdRing(true);
    MenuItemArray& items = *list;
    items.removeObject(m_target.get());
    items.insertObject(std::make_shared<AppMenuItem>(path), quint64(position));
    changed();
    holdRing(false);
}

// With a target the new item goes in at its position and pushes it one further. If the target is
// gone, the new item is dropped rather than put in a place nobody chose.
void ContextMenuActions::insertNew(MenuItemPtr item)
{
    MenuItemArray* list = m_host.itemList();
    if (!list)
        return;
    MenuItemArray& items = *list;
    // Beside the items where none stands, the new one goes last.
    const qint64 position = m_target ? currentPosition() : qint64(items.count());
    if (position == kNotFound)
        return;
    items.insertObject(std::move(item), quint64(position));
    changed();
}

void ContextMenuActions::newCollection()
{
    holdRing(true);
    const std::optional<QString> name
        = askForName(QCoreApplication::translate("ContextMenuActions", "New Collection"),
            QCoreApplication::translate("ContextMenuActions", "Create"),
            QCoreApplication::translate("ContextMenuActions", "Collection Name"));
    if (!name)
        return;
    if (!name->isEmpty())
        insertNew(std::make_shared<CollectionMenuItem>(*name));
    holdRing(false);
}

void ContextMenuActions::newScript()
{
    holdRing(true);
    const std::optional<QString> name
        = askForName(QCoreApplication::translate("ContextMenuActions", "New Script"),
            QCoreApplication::translate("ContextMenuActions", "Create"),
            QCoreApplication::translate("ContextMenuActions", "Script Name"));
    if (!name)
        return;
    if (!name->isEmpty())
        insertNew(std::make_shared<ShellScriptMenuItem>(*name));
    holdRing(false);
}
