// Feeds arbitrary bytes to the keyed-archive shortcut reader and the typedstream colour
// reader, both of which read values any program can write into the preferences.
#include "foundation/ColorArchive.h"
#include "foundation/ShortcutArchive.h"

#include <QLoggingCategory>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (QLoggingCategory::setFilterRules(QStringLiteral("*=false")), true);
    Q_UNUSED(quiet);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto combo = ShortcutArchive::decode(bytes)) {
        // A shortcut read must survive its own writing.
        const auto again = ShortcutArchive::decode(ShortcutArchive::encode(combo));
        if (!again || again->keyCode != combo->keyCode
            || again->modifierFlags != combo->modifierFlags)
            std::abort();
    }
    if (const auto color = ColorArchive::decode(bytes)) {
        if (!color->isValid())
            std::abort();
    }
    return 0;
}
