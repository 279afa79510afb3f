#pragma once

#include "items/MenuItem.h"

// A named group of items, shown as one item with a composite icon and opened as its own ring.
class CollectionMenuItem : public MenuItem
{
public:
    explicit CollectionMenuItem(const QString& name);
    static MenuItemPtr withDictionaryRepresentation(const QVariantMap& record);

    void setSubitems(const QList<MenuItemPtr>& subitems);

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
    std::optional<QVariantMap> dictionaryRepresentation() const override;
    bool offersRepresentsRunningApplication() const override { return true; }
    bool representsRunningApplication(const RunningApplication& application) const override;

private:
    QString m_name;
    QList<MenuItemPtr> m_subitems;
};
