// Feeds arbitrary bytes to the property-list reader (XML and binary, behind the input guard),
// which reads the preferences, the item list and every archive. Whatever it accepts must
// write out again and read back.
#include "foundation/PropertyList.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (QLoggingCategory::setFilterRules(QStringLiteral("*=false")), true);
    Q_UNUSED(quiet);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QVariant> value = PropertyList::fromData(bytes);
    if (!value)
        return 0;
    for (const auto format : { PropertyList::Format::Xml, PropertyList::Format::Binary }) {
        const QByteArray written = PropertyList::toData(*value, format);
        if (!written.isEmpty() && !PropertyList::fromData(written))
            std::abort();
    }
    return 0;
}
