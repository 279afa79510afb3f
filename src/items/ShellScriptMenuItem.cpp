#include "items/ShellScriptMenuItem.h"

#include "foundation/Log.h"
#include "foundation/StoredNames.h"
#include "items/CompanionRequests.h"
#include "items/CustomImageKey.h"
#include "items/ImageStore.h"
#include "items/ItemArtwork.h"
#include "items/ItemEditors.h"
#include "items/RecordValues.h"

#include <QStringList>

ShellScriptMenuItem::ShellScriptMenuItem(const QString& name)
    : m_name(name)
    , m_imageKey(QStringLiteral(""))
    , m_script(defaultScript())
{ }

QString ShellScriptMenuItem::defaultScript()
{
    // Scripts here are shell scripts, run by the companion with /bin/sh or with the
    // interpreter their first line names.
    static const QStringList lines {
        QStringLiteral("#!/bin/sh"),
        QStringLiteral("# This script runs when you click its item in the ring."),
        QStringLiteral("# Right click the item and choose Edit to put your own commands here;"),
        QStringLiteral("# a first line such as #!/usr/bin/env python3 picks another interpreter."),
        QStringLiteral("#"),
        QStringLiteral("# Shows a desktop notification:"),
        QStringLiteral("notify-send \"Orvex\" \"Right click a script item and choose Edit to add "
                       "your own script.\""),
    };
    return lines.join(QLatin1Char('\n'));
}

MenuItemPtr ShellScriptMenuItem::withDictionaryRepresentation(const QVariantMap& record)
{
    auto item = std::shared_ptr<ShellScriptMenuItem>(new ShellScriptMenuItem);
    item->m_name = RecordValues::string(record, QStringLiteral("name"));
    item->m_imageKey = RecordValues::string(record, QStringLiteral("imageKey"));
    item->m_script = RecordValues::string(record, QStringLiteral("script"));
    return item;
}

void ShellScriptMenuItem::setImage(const QImage& image)
{
    m_imageKey = CustomImageKey::replace(m_imageKey, image);
}

QString ShellScriptMenuItem::identity() const
{
    return StoredNames::kShellScriptRecordClass + RecordValues::orPlaceholder(m_name)
        + RecordValues::orPlaceholder(m_script);
}

void ShellScriptMenuItem::willBeRemoved()
{
    CustomImageKey::remove(m_imageKey);
}

QImage ShellScriptMenuItem::image()
{
    const QImage stored = ImageStore::sharedStore().imageForKey(m_imageKey);
    return stored.isNull() ? ItemArtwork::image(QStringLiteral("Script")) : stored;
}

void ShellScriptMenuItem::open()
{
    // A record without "script" has nothing to run; the companion's message needs a text.
    if (m_script.isNull())
        return;
    CompanionRequests::executeShellScript(m_script);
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
    runner(superview, m_script,
        QStringLiteral("Script - %1").arg(RecordValues::orPlaceholder(m_name)), image(),
        [this, completion = std::move(completion)](const QString& text, const QImage& image) {
            m_script = text;
            if (!image.isNull())
                setImage(image);
            if (completion)
                completion();
        });
}

std::optional<QVariantMap> ShellScriptMenuItem::dictionaryRepresentation() const
{
    return QVariantMap { { QStringLiteral("class"), StoredNames::kShellScriptRecordClass },
        { QStringLiteral("name"), RecordValues::orEmpty(m_name) },
        { QStringLiteral("imageKey"), RecordValues::orEmpty(m_imageKey) },
        { QStringLiteral("script"), RecordValues::orEmpty(m_script) } };
}
