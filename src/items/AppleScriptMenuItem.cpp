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
    static const QStringList lines {
        QStringLiteral("#Here are some samples of what you could do in Apple Script. Each sample "
                       "is exactly one line of code. Remove the '#' in front of each line to "
                       "give it a try."),
        QStringLiteral("#"),
        QStringLiteral("#How to show a dialog:"),
        QStringLiteral("display dialog \"Right click an Apple Script item and click Edit to add "
                       "your own script.\""),
        QStringLiteral("#"),
        QStringLiteral("#How to open an application:"),
        QStringLiteral("#tell application \"Safari\" to activate"),
        QStringLiteral("#"),
        QStringLiteral("#How to open a new Safari Window:"),
        QStringLiteral("#tell application \"Safari\" to make new document at end of documents"),
        QStringLiteral("#"),
        QStringLiteral("#"),
        QStringLiteral("#   Happy Scripting  :-)"),
    };
    return lines.join(QLatin1Char('\n'));
}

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
    m_imageKey = CustomImageKey::replace(m_imageKey, image);
}

QString AppleScriptMenuItem::identity() const
{
    return QStringLiteral("AppleScriptMenuItem") + RecordValues::orPlaceholder(m_name)
        + RecordValues::orPlaceholder(m_script);
}

void AppleScriptMenuItem::willBeRemoved()
{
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

void AppleScriptMenuItem::startEditing(QWidget* superview, std::function<void()> completion)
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

std::optional<QVariantMap> AppleScriptMenuItem::dictionaryRepresentation() const
{
    return QVariantMap { { QStringLiteral("class"), QStringLiteral("AppleScriptMenuItem") },
        { QStringLiteral("name"), RecordValues::orEmpty(m_name) },
        { QStringLiteral("imageKey"), RecordValues::orEmpty(m_imageKey) },
        { QStringLiteral("script"), RecordValues::orEmpty(m_script) } };
}
