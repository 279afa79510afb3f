/*
 * Looks up each companion value in the preferences first and falls back to a property list
 * embedded in the program's resources. The public getters differ only in the key they pass to
 * value(), so the fallback rule lives in one place.
 */
#include "messaging/CompanionSettings.h"

#include "foundation/PropertyList.h"
#include "platform/Preferences.h"

#include <QVariantMap>

const QString CompanionSettings::kRequestSaltKey = QStringLiteral("toolkitRequestSalt");
const QString CompanionSettings::kReplySaltKey = QStringLiteral("toolkitReplySalt");
const QString CompanionSettings::kDownloadUrlKey = QStringLiteral("toolkitDownloadURL");

namespace {
const QVariantMap& shippedDefaults()
{
    // Read once, on first use. If reading fails the map stays empty, and a missing preference then
    // yields an empty string.
    static const QVariantMap defaults
        = PropertyList::readFile(QStringLiteral(":/messaging/CompanionDefaults.plist"))
              .value_or(QVariant())
              .toMap();
    return defaults;
}
} // namespace

QString CompanionSettings::requestSalt()
{
    return value(kRequestSaltKey);
}

QString CompanionSettings::replySalt()
{
    return value(kReplySaltKey);
}

QString CompanionSettings::downloadUrl()
{
    return value(kDownloadUrlKey);
}

QString CompanionSettings::value(const QString& key)
{
    const QVariant stored = Preferences::instance()->value(key);
    // A stored value of another type, or an empty string, counts as absent.
    if (stored.typeId() == QMetaType::QString && !stored.toString().isEmpty())
        return stored.toString();
    return shippedDefaults().value(key).toString();
}
