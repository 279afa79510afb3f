#include "items/EditableMenuItem.h"

#include "items/CustomImageKey.h"
#include "items/ImageStore.h"
#include "items/ItemArtwork.h"
#include "items/RecordValues.h"

EditableMenuItem::EditableMenuItem(const QString& name, const QString& text)
    : m_name(name)
    , m_text(text)
{ }

void EditableMenuItem::setImage(const QImage& image)
{
    m_imageKey = CustomImageKey::replace(m_imageKey, image);
}

QString EditableMenuItem::identity() const
{
    return recordClass() + RecordValues::orPlaceholder(m_name)
        + RecordValues::orPlaceholder(m_text);
}

void EditableMenuItem::willBeRemoved()
{
    CustomImageKey::remove(m_imageKey);
}

QImage EditableMenuItem::image()
{
    const QImage stored = ImageStore::sharedStore().imageForKey(m_imageKey);
    return stored.isNull() ? ItemArtwork::image(artworkName()) : stored;
}

std::optional<QVariantMap> EditableMenuItem::dictionaryRepresentation() const
{
    return QVariantMap { { QStringLiteral("class"), recordClass() },
        { QStringLiteral("name"), RecordValues::orEmpty(m_name) },
        { QStringLiteral("imageKey"), RecordValues::orEmpty(m_imageKey) },
        { textKey(), RecordValues::orEmpty(m_text) } };
}

void EditableMenuItem::readRecord(const QVariantMap& record)
{
    m_name = RecordValues::string(record, QStringLiteral("name"));
    m_imageKey = RecordValues::string(record, QStringLiteral("imageKey"));
    m_text = RecordValues::string(record, textKey());
}

std::function<void(const QString&, const QImage&)> EditableMenuItem::editingFinished(
    std::function<void()> completion)
{
    return [this, completion = std::move(completion)](const QString& text, const QImage& image) {
        m_text = text;
        if (!image.isNull())
            setImage(image);
        if (completion)
            completion();
    };
}
