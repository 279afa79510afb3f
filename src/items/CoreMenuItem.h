#pragma once

#include "items/MenuItem.h"

// A system application named by its role ("Finder", "Safari", "Mail", ...), resolved to the
// desktop's own choice. It shows that application's own name and icon (the program's artwork
// of the role when the application has no icon), keeps the role as its stored name and
// identity, and is not available while nothing on the machine fills the role.
class CoreMenuItem : public MenuItem
{
public:
    explicit CoreMenuItem(const QString& name);
    static MenuItemPtr withDictionaryRepresentation(const QVariantMap& record);

    // The stored name: the role, whatever application fills it.
    QString roleName() const { return m_name; }
    static bool isFileManager(const MenuItem& item);

    QString identity() const override;
    QString name() const override;
    bool isAvailable() const override;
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
    // The freedesktop icon name of the role, for an application that gives no icon.
    QString roleIconName() const;

    QString m_name;
};
