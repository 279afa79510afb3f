#pragma once

#include "items/HiddenRecords.h"
#include "items/MenuItem.h"

// A named group of items, shown as one item with a composite icon and opened as its own ring.
// Member records that make no item now are kept in its record, in their places, and are not
// among subitems(): they follow the rules of MenuItemArray's hidden records, with member
// positions for ring positions.
class CollectionMenuItem : public MenuItem
{
public:
    explicit CollectionMenuItem(const QString& name);
    static MenuItemPtr withDictionaryRepresentation(const QVariantMap& record);

    void setSubitems(const QList<MenuItemPtr>& subitems);
    // The member records not shown, in stored order, each with the member it follows (null: at
    // the start; the last member for one whose neighbours left). A caller that dissolves the
    // collection keeps them in their places (MenuItemArray::dissolveCollection).
    QList<std::pair<const MenuItem*, QVariantMap>> hiddenMembers() const;

    QString identity() const override;
    QString name() const override { return m_name; }
    bool canRename() const override { return true; }
    void rename(const QString& name) override { m_name = name; }
    QImage image() override;
    bool isRunning() const override;
    bool canHoldSubitems() const override { return true; }
    QList<MenuItemPtr> subitems() const override { return m_subitems; }
    void addSubitem(MenuItemPtr item) override;
    void removeSubitem(const MenuItem* item) override;
    void insertSubitem(MenuItemPtr item, qint64 index) override;
    // Takes the member at from and puts it at to, counted after its removal. Not a removal:
    // the member is not told willBeRemoved(), so what it stored stays. False, with nothing
    // changed, when either position is outside the members.
    bool moveSubitem(qint64 from, qint64 to);
    std::optional<QVariantMap> dictionaryRepresentation() const override;
    bool renewedWhileReading() const override { return m_renewed; }
    bool offersRepresentsRunningApplication() const override { return true; }
    bool representsRunningApplication(const RunningApplication& application) const override;

private:
    QString m_name;
    QList<MenuItemPtr> m_subitems;
    HiddenRecords m_hidden;
    bool m_renewed = false;
};
