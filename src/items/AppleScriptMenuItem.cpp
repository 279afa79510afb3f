/*
 * Holds a shell script with a name and an optional picture, and passes the script to the companion
 * when the item is opened. The script text and name live in the item itself, while the picture
 * lives in the image store and the item keeps its key. Editing goes through a runner registered
 * with ItemEditors, which hands the new text and picture back through a callback.
 */
#include "items/AppleScriptMenuItem.h"

#include "foundation/Log.h"
#include "items/CompanionRequests.h"
#include "items/CustomImageKey.h"
#include "items/ImageStore.h"
#include "items/ItemArtwork.h"
#include "items/ItemEditors.h"
#include "items/RecordValues.h"

#include <QStringList>

AppleScriptMenuItem::AppleScriptMenuItem(const QString& name)
    : m_name(name)
    , m_imageKey(QStringLiteral(""))
    , m_script(defaultScript())
{ }

QString AppleScriptMenuItem::defaultScript()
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

// No key is required: unlike an application record without a bookmark, a record lacking any of
// these still makes an item.
MenuItemPtr AppleScriptMenuItem::withDictionaryRepresentation(const QVariantMap& record)
{
    auto item = std::shared_ptr<AppleScriptMenuItem>(new AppleScriptMenuItem);
    item->m_name = RecordValues::string(record, QStringLiteral("name"));
    item->m_imageKey = RecordValues::string(record, QStringLiteral("imageKey"));
    item->m_script = RecordValues::string(record, QStringLiteral("script"));
    return item;
}

void AppleScriptMenuItem::setImage(const QImage& image)
{
    // The key that comes back takes the old one's place and is what the next record carries.
    m_imageKey = CustomImageKey::replace(m_imageKey, image);
}

QString AppleScriptMenuItem::identity() const
{
    // The script is part of the identity, so an edit or a rename gives the item a new one.
    return QStringLiteral("AppleScriptMenuItem") + RecordValues::orPlaceholder(m_name)
        + RecordValues::orPlaceholder(m_script);
}

void AppleScriptMenuItem::willBeRemoved()
{
    // A collection calls this when a member is removed but not when it is moved, so a moved item
    // keeps its picture.
    CustomImageKey::remove(m_imageKey);
}

QImage AppleScriptMenuItem::image()
{
    const QImage stored = ImageStore::sharedStore().imageForKey(m_imageKey);
    return stored.isNull() ? ItemArtwork::image(QStringLiteral("Script")) : stored;
}

void AppleScriptMenuItem::open()
{
    // A record without "script" has nothing to run; the companion's message needs a text.
    if (m_script.isNull())
        return;
    CompanionRequests::executeApplescript(m_script);
}

bool AppleScriptMenuItem::canStartEditing() const
{
    return bool(ItemEditors::scriptEditorRunner());
}

void AppleScriptMenuItem::startEditing(QWidget* superview, std::function<void()> completion)
{
    const ItemEditors::ScriptEditorRunner& runner = ItemEditors::scriptEditorRunner();
    if (!runner) {
        ORVEX_WARN() << "no script editor available";
        return;
    }
    // The callback holds a plain pointer to this item, so the item must outlive the editor's use
    // of it.
    runner(superview, m_script,
        QStringLiteral("Script - %1").arg(RecordValues::orPlaceholder(m_name)), image(),
        [this, completion = std::move(completion)](const QString& text, const QImage& image) {
            m_script = text;
            // A null picture means it was left as it was. Completion runs last, so that it sees
            // the new text and picture.
            if (!image.isNull())
                setImage(image);
            if (completion)
                completion();
        });
}

std::optional<QVariantMap> AppleScriptMenuItem::dictionaryRepresentation() const
{
    return QVariantMap { { QStringLiteral("class"), QStringLiteral("AppleScriptMenuItem") },
        { QStringLiteral("name"), RecordValues::orEmpty(m_name) },
        { QStringLiteral("imageKey"), RecordValues::orEmpty(m_imageKey) },
        { QStringLiteral("script"), RecordValues::orEmpty(m_script) } };
}
