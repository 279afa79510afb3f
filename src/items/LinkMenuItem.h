#pragma once

#include "items/EditableMenuItem.h"

// A web address (or any URL) opened through its scheme's handler.
class LinkMenuItem : public EditableMenuItem
{
public:
    // Named after the URL's host, else after (the start of) the string.
    explicit LinkMenuItem(const QString& urlString);
    static MenuItemPtr withDictionaryRepresentation(const QVariantMap& record);

    QString urlString() const { return m_text; }
    void setUrlString(const QString& urlString) { m_text = urlString; }

    void open() override;
    bool canStartEditing() const override;
    void startEditing(QWidget* superview, std::function<void()> completion) override;

private:
    LinkMenuItem() = default;

    QString recordClass() const override { return QStringLiteral("LinkMenuItem"); }
    QString textKey() const override { return QStringLiteral("url"); }
    QString artworkName() const override { return QStringLiteral("Bookmark"); }
};
