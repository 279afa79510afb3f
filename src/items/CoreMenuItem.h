#pragma once

#include "items/MenuItem.h"

// A system application named by its role ("Finder", "Safari", "Mail", ...), resolved to the
// desktop's own choice when opened. Its image is the program's own artwork of that name.
class CoreMenuItem : public MenuItem
{
public:
    explicit CoreMenuItem(const QString& name);
    static MenuItemPtr withDictionaryRepresentation(const QVariantMap& record);

    QString identity() const override;
    QString name() const override { return m_name; }
    QImage image() override;
    void open() override;
    bool isRunning() const override;
    bool canOpenPath(const QString& path) const override;
    void openPath(const QString& path) override;
    bool canQuit() const override { return isRunning(); }
    void quit() override;
    std::optional<QVariantMap> dictionaryRepresentation() const override;
    bool offersRepresentsRunningApplication() const override { return true; }
    bool representsRunningApplication(const RunningApplication& application) const override;

private:
    QString m_name;
};
