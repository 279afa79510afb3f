/*
 * Swaps or deletes the stored image behind a key; an empty key means there is none yet.
 */
#include "items/CustomImageKey.h"

#include "items/ImageStore.h"

#include <QRandomGenerator>

QString CustomImageKey::replace(const QString& oldKey, const QImage& image)
{
    ImageStore& store = ImageStore::sharedStore();
    if (!oldKey.isEmpty())
        store.removeImageForKey(oldKey);
    // A 32-bit number has at most ten digits (4294967295), which fits the one to ten digits
    // ImageStore accepts.
    const QString key = QString::number(QRandomGenerator::global()->generate());
    store.storeImage(image, key);
    return key;
}

void CustomImageKey::remove(const QString& key)
{
    if (!key.isEmpty())
        ImageStore::sharedStore().removeImageForKey(key);
}
