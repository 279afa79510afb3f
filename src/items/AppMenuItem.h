#pragma once

#include "items/BookmarkedMenuItem.h"

// An application the user put on the ring: a desktop entry, an application directory or an
// executable, found again through its bookmark.
class AppMenuItem : public BookmarkedMenuItem
{
public:
    // A dropped or chosen path.
    explicit AppMenuItem(const QString& path);
    // Empty (and logged) when the record has no bookmark or it no longer resolves.
    static MenuItemPtr withDictionaryRepresentation(const QVariantMap& record);

    QImage image() override;
    void open() override;
    bool isRunning() const override;
    bool canOpenPath(const QString& path) const override;
    void openPath(const QString& path) override;
    bool canQuit() const override { return isRunning(); }
    void quit() override;
    bool offersRepresentsRunningApplication() const override { return true; }
    bool representsRunningApplication(const RunningApplication& application) const override;

private:
    AppMenuItem() = default;

    QString recordClass() const override { return QStringLiteral("AppMenuItem"); }
};
