/*
 * Reads the script time limit from the preferences and falls back to the runner's default when the
 * stored value is unusable.
 */
#include "toolkit/ToolkitSettings.h"

#include "platform/Preferences.h"
#include "toolkit/ScriptRunner.h"

const char* const ToolkitSettings::kScriptTimeLimitKey = "toolkitScriptTimeLimit";

std::chrono::milliseconds ToolkitSettings::scriptTimeLimit()
{
    const QVariant stored
        = Preferences::instance()->value(QString::fromLatin1(kScriptTimeLimitKey));
    bool ok = false;
    const double seconds = stored.toDouble(&ok);
    const bool number = stored.typeId() == QMetaType::Int || stored.typeId() == QMetaType::LongLong
        || stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::UInt
        || stored.typeId() == QMetaType::ULongLong;
    // Beyond a day is taken as a mistake rather than a wish.
    if (!number || !ok || !(seconds > 0) || seconds > 24 * 3600)
        return ScriptRunner::kDefaultTimeLimit;
    return std::chrono::milliseconds(qint64(seconds * 1000));
}
