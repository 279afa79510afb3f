#pragma once

#include "items/EditableMenuItem.h"

// A shell script the companion runs on the program's behalf.
class ShellScriptMenuItem : public EditableMenuItem
{
public:
    // Starts with the sample script.
    explicit ShellScriptMenuItem(const QString& name);
    static MenuItemPtr withDictionaryRepresentation(const QVariantMap& record);
    static QString defaultScript();

    QString script() const { return m_text; }
    void setScript(const QString& script) { m_text = script; }

    void open() override;
    bool canStartEditing() const override;
    void startEditing(QWidget* superview, std::function<void()> completion) override;

private:
    ShellScriptMenuItem() = default;

    QString recordClass() const override;
    QString textKey() const override { return QStringLiteral("script"); }
    QString artworkName() const override { return QStringLiteral("Script"); }
};
