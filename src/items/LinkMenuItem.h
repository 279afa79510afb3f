#pragma once

#include "items/MenuItem.h"

// A web address (or any URL) opened through its scheme's handler.
class LinkMenuItem : public MenuItem
{
public:
    // Named after the URL's host, else after (the start of) the string.
    explicit LinkMenuItem(const QString& urlString);
    static MenuItemPtr withDictionaryRepresentation(const QVariantMap& record);

    QString urlString() const { return m_urlString; }
    void setUrlString(const QString& urlString) { m_urlString = urlString; }
    QString imageKey() const { return m_imageKey; }
    // Stores the image under a fresh key and deletes the previous one.
    void setImage(const QImage& image);

    QString identity() const override;
    void willBeRemoved() override;
    QString name() const override { return m_name; }
    bool canRename() const override { return true; }
    void rename(const QString& name) override { m_name = name; }
    QImage image() override;
    void open() override;
    bool canEdit() const override { return true; }
    bool canStartEditing() const override;
    void startEditing(QWidget* superview, std::function<void()> completion) override;
    std::optional<QVariantMap> dictionaryRepresentation() const override;

private:
    LinkMenuItem() = default;

    QString m_name;
    QString m_imageKey;
    QString m_urlString;
};
