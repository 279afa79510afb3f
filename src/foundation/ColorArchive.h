#pragma once

#include "foundation/TypedStreamReader.h"

#include <QByteArray>
#include <QColor>

#include <optional>

// A colour in the classic (typedstream) archive form used by the "windowTintColor" preference:
// an NSColor object with a colour-space code and its float components.
class ColorArchive
{
public:
    // Empty when the bytes are not an archived colour.
    static std::optional<QColor> decode(const QByteArray& data);
    // Calibrated RGB with four floats, as the archiver writes an RGB colour.
    static QByteArray encode(const QColor& color);
    // A colour object read from a larger archive, such as a colour list.
    static std::optional<QColor> fromObject(const TypedStreamReader::Object& object);
};
