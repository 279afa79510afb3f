#pragma once

#include "items/MenuItem.h"

#include <QByteArray>

// An application the user put on the ring: a desktop entry, an application directory or an
// executable, found again through its bookmark.
class AppMenuItem : public MenuItem
{
public:
    // A dropped or chosen path.
    explicit AppMenuItem(const QString& path);
    // Empty (and logged) when the record has no bookmark or it no longer resolves.
    static MenuItemPtr withDictionaryRepresentation(const QVariantMap& record);

    QString path() const { return m_path; }
    QByteArray bookmarkData() const { return m_bookmarkData; }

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
    bool renewedWhileReading() const override { return m_renewed; }
    bool offersRepresentsRunningApplication() const override { return true; }
    bool representsRunningApplication(const RunningApplication& application) const override;

private:
    AppMenuItem() = default;

    QString m_name;
    QByteArray m_bookmarkData;
    bool m_renewed = false;
    QString m_path; // resolved from the bookmark
};
