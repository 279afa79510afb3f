#pragma once

#include "items/MenuItem.h"

// A script the companion runs on the program's behalf.
class ShellScriptMenuItem : public MenuItem
{
public:
    // Starts with the sample script.
    explicit ShellScriptMenuItem(const QString& name);
    static MenuItemPtr withDictionaryRepresentation(const QVariantMap& record);
    static QString defaultScript();

    QString script() const { return m_script; }
    void setScript(const QString& script) { m_script = script; }
    QString imageKey() const { return m_imageKey; }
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
    ShellScriptMenuItem() = default;

    QString m_name;
    QString m_imageKey;
    QString m_script;
};
