#include "items/LinkMenuItem.h"

#include "foundation/Log.h"
#include "items/CustomImageKey.h"
#include "items/ImageStore.h"
#include "items/ItemArtwork.h"
#include "items/ItemEditors.h"
#include "items/OpenFailure.h"
#include "items/RecordValues.h"
#include "platform/Workspace.h"

#include <QUrl>

LinkMenuItem::LinkMenuItem(const QString& urlString)
    : m_imageKey(QStringLiteral(""))
    , m_urlString(urlString)
{
    m_name = QUrl(urlString).host();
    if (m_name.isEmpty())
        m_name = urlString.size() > 10 ? urlString.left(10) + QStringLiteral("...") : urlString;
}

MenuItemPtr LinkMenuItem::withDictionaryRepresentation(const QVariantMap& record)
{
    auto item = std::shared_ptr<LinkMenuItem>(new LinkMenuItem);
    item->m_name = RecordValues::string(record, QStringLiteral("name"));
    item->m_imageKey = RecordValues::string(record, QStringLiteral("imageKey"));
    item->m_urlString = RecordValues::string(record, QStringLiteral("url"));
    return item;
}

void LinkMenuItem::setImage(const QImage& image)
{
    m_imageKey = CustomImageKey::replace(m_imageKey, image);
}

QString LinkMenuItem::identity() const
{
    return QStringLiteral("LinkMenuItem") + RecordValues::orPlaceholder(m_name)
        + RecordValues::orPlaceholder(m_urlString);
}

void LinkMenuItem::willBeRemoved()
{
    CustomImageKey::remove(m_imageKey);
}

QImage LinkMenuItem::image()
{
    const QImage stored = ImageStore::sharedStore().imageForKey(m_imageKey);
    return stored.isNull() ? ItemArtwork::image(QStringLiteral("Bookmark")) : stored;
}

void LinkMenuItem::open()
{
    // Lists from before addresses were stored trimmed may hold blanks round one.
    const QUrl url(m_urlString.trimmed(), QUrl::StrictMode);
    if (url.isEmpty() || !url.isValid())
        return;
    QString error;
    if (!Workspace::instance()->openUrl(url, &error))
        OpenFailure::tell(name(), error);
}

bool LinkMenuItem::canStartEditing() const
{
    return bool(ItemEditors::linkEditorRunner());
}

void LinkMenuItem::startEditing(QWidget* superview, std::function<void()> completion)
{
    const ItemEditors::LinkEditorRunner& runner = ItemEditors::linkEditorRunner();
    if (!runner) {
        ORVEX_WARN() << "no link editor available";
        return;
    }
    runner(superview, m_urlString, image(),
        [this, completion = std::move(completion)](const QString& text, const QImage& image) {
            m_urlString = text;
            if (!image.isNull())
                setImage(image);
            if (completion)
                completion();
        });
}

std::optional<QVariantMap> LinkMenuItem::dictionaryRepresentation() const
{
    return QVariantMap { { QStringLiteral("class"), QStringLiteral("LinkMenuItem") },
        { QStringLiteral("name"), RecordValues::orEmpty(m_name) },
        { QStringLiteral("imageKey"), RecordValues::orEmpty(m_imageKey) },
        { QStringLiteral("url"), RecordValues::orEmpty(m_urlString) } };
}
