#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Icons that are costly to make, by item identity: at most 35, the oldest evicted first
// however often it is read.
class ImageCache
{
public:
    static constexpr int kCapacity = 35;

    static ImageCache& sharedCache();

    void storeImage(const QImage& image, const QString& key);
    QImage imageForKey(const QString& key) const;
    void removeImageForKey(const QString& key);
    void clear();

    const QList<QString>& keys() const { return m_keys; }

private:
    QList<QString> m_keys;
    QList<QImage> m_values;
};
