#include "items/ShellScriptMenuItem.h"

#include "foundation/Log.h"
#include "foundation/StoredNames.h"
#include "items/CompanionRequests.h"
#include "items/ItemEditors.h"
#include "items/RecordValues.h"

#include <QCoreApplication>
#include <QStringList>

ShellScriptMenuItem::ShellScriptMenuItem(const QString& name)
    : EditableMenuItem(name, defaultScript())
{ }

QString ShellScriptMenuItem::defaultScript()
{
    // Scripts here are shell scripts, run by the companion with /bin/sh or with the
    // interpreter their first line names.
    static const QStringList lines {
        QStringLiteral("#!/bin/sh"),
        QCoreApplication::translate(
            "ShellScriptMenuItem", "# This script runs when you click its item in the ring."),
        QCoreApplication::translate("ShellScriptMenuItem",
            "# Right click the item and choose Edit to put your own commands here;"),
        QCoreApplication::translate("ShellScriptMenuItem",
            "# a first line such as #!/usr/bin/env python3 picks another interpreter."),
        QStringLiteral("#"),
        QCoreApplication::translate("ShellScriptMenuItem", "# Shows a desktop notification:"),
        QStringLiteral("notify-send \"Orvex\" \"%1\"")
            .arg(QCoreApplication::translate("ShellScriptMenuItem",
                "Right click a script item and choose Edit to add your own script.")),
    };
    return lines.join(QLatin1Char('\n'));
}

MenuItemPtr ShellScriptMenuItem::withDictionaryRepresentation(const QVariantMap& record)
{
    auto item = std::shared_ptr<ShellScriptMenuItem>(new ShellScriptMenuItem);
    item->readRecord(record);
    return item;
}

QString ShellScriptMenuItem::recordClass() const
{
    return StoredNames::kShellScriptRecordClass;
}

void ShellScriptMenuItem::open()
{
    // A record without "script" has nothing to run; the companion's message needs a text.
    if (m_text.isNull())
        return;
    CompanionRequests::executeShellScript(m_text);
}

bool ShellScriptMenuItem::canStartEditing() const
{
    return bool(ItemEditors::scriptEditorRunner());
}

void ShellScriptMenuItem::startEditing(QWidget* superview, std::function<void()> completion)
{
    const ItemEditors::ScriptEditorRunner& runner = ItemEditors::scriptEditorRunner();
    if (!runner) {
        ORVEX_WARN() << "no script editor available";
        return;
    }
    runner(superview, m_text,
        QCoreApplication::translate("ShellScriptMenuItem", "Script - %1")
            .arg(RecordValues::orPlaceholder(m_name)),
        image(), editingFinished(std::move(completion)));
}
