#pragma once

#include <QByteArray>
#include <QColor>

#include <optional>

// A colour in the classic (typedstream) archive form used by the "windowTintColor" preference.
class ColorArchive
{
public:
    // Empty when the bytes are not an archived colour.
    static std::optional<QColor> decode(const QByteArray& data);
    static QByteArray encode(const QColor& color);
};
