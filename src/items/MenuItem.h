#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class RunningApplication;
class MenuItem;

// Items are shared: a list or a collection holds them, and a controller may keep one it
// shows or edits alive across a reload of the list.
using MenuItemPtr = std::shared_ptr<MenuItem>;

// Anything that can stand on the ring. Every answer here is the "cannot" answer; the kinds
// override what they support. A null QString or QImage means none.
class MenuItem
{
public:
    virtual ~MenuItem() = default;

    // The one way from a record to an item: the kind is picked by the record's "class".
    // Empty when the record names no storable kind (logged once per kind and run) or the
    // kind refuses it.
    static MenuItemPtr withDictionaryRepresentation(const QVariantMap& record);

    // Names what the item stands for; equal for items made from the same record.
    virtual QString identity() const;
    // Called once when the user removes the item for good.
    virtual void willBeRemoved() { }

    virtual QString name() const { return {}; }
    virtual bool canRename() const { return false; }
    virtual void rename(const QString& name) { Q_UNUSED(name) }
    virtual QImage image() { return {}; }

    virtual void open() { }
    virtual bool isRunning() const { return false; }
    virtual bool canOpenPath(const QString& path) const
    {
        Q_UNUSED(path)
        return false;
    }
    virtual void openPath(const QString& path) { Q_UNUSED(path) }
    // Candidate applications, the default one first; empty optional for none.
    virtual std::optional<QStringList> openWithAppPaths() const { return std::nullopt; }
    virtual void openWithAppPath(const QString& applicationPath) { Q_UNUSED(applicationPath) }

    virtual bool canQuit() const { return false; }
    virtual void quit() { }

    virtual bool canEdit() const { return false; }
    // Whether the item's editor is at hand now: editing is offered only then.
    virtual bool canStartEditing() const { return false; }
    // Opens the kind's editor; completion runs once when it finishes, saved or not.
    virtual void startEditing(QWidget* superview, std::function<void()> completion)
    {
        Q_UNUSED(superview)
        Q_UNUSED(completion)
    }

    virtual bool canHoldSubitems() const { return false; }
    virtual QList<MenuItemPtr> subitems() const { return {}; }
    virtual void addSubitem(MenuItemPtr item) { Q_UNUSED(item) }
    // Removes for good: the member is told willBeRemoved() first.
    virtual void removeSubitem(const MenuItem* item) { Q_UNUSED(item) }
    virtual void insertSubitem(MenuItemPtr item, qint64 index)
    {
        Q_UNUSED(item)
        Q_UNUSED(index)
    }

    // Empty optional when the item is never stored.
    virtual std::optional<QVariantMap> dictionaryRepresentation() const { return std::nullopt; }
    // Whether something on this machine stands behind the item. An item that answers false is
    // kept in its list and file but not shown, until it answers true again.
    virtual bool isAvailable() const { return true; }
    // Whether reading the record renewed what the item stores (a bookmark made afresh for a
    // file that moved or was replaced), so the list should be written back.
    virtual bool renewedWhileReading() const { return false; }

    // Only the application, core, running-application and collection kinds can say whether
    // they stand for a running application; ask offersRepresentsRunningApplication() first.
    virtual bool offersRepresentsRunningApplication() const { return false; }
    virtual bool representsRunningApplication(const RunningApplication& application) const;
};
