/*
 * Keeps keys and images in two parallel lists, where the same index belongs to the same icon and
 * the front is the oldest. Reading does not reorder them.
 */
#include "items/ImageCache.h"

ImageCache& ImageCache::sharedCache()
{
    static ImageCache cache;
    return cache;
}

void ImageCache::storeImage(const QImage& image, const QString& key)
{
    if (image.isNull() || key.isNull())
        return;
    // Lists of unequal length no longer pair up, so both are emptied rather than answer a wrong
    // icon.
    if (m_keys.size() != m_values.size()) {
        m_keys.clear();
        m_values.clear();
    }
    // Makes room before adding: with 35 held, one goes, and the new one makes 35 again.
    while (m_keys.size() >= kCapacity) {
        m_keys.removeFirst();
        m_values.removeFirst();
    }
    m_keys.append(key);
    m_values.append(image);
}

QImage ImageCache::imageForKey(const QString& key) const
{
    const qsizetype index = m_keys.indexOf(key);
    return index < 0 || index >= m_values.size() ? QImage() : m_values.at(index);
}

void ImageCache::removeImageForKey(const QString& key)
{
    const qsizetype index = m_keys.indexOf(key);
    if (index < 0)
        return;
    m_keys.removeAt(index);
    if (index < m_values.size())
        m_values.removeAt(index);
}

void ImageCache::clear()
{
    m_keys.clear();
    m_values.clear();
}
