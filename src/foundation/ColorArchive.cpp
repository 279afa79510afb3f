/*
 * Converts between QColor and the typedstream bytes of an archived NSColor. Decoding lets
 * TypedStreamReader parse the stream, expects a single root object, and picks the component layout
 * by the colour-space code in the object's first value. Encoding writes the bytes directly through
 * small helpers, in a fixed order: header, object and class chain, colour space, then four
 * components. It always writes calibrated RGB, so a grey or CMYK colour that is decoded and
 * encoded again changes its colour space.
 */
#include "foundation/ColorArchive.h"

#include "foundation/TypedStreamReader.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// Colour-space codes of an archived colour object.
enum ColorSpace : qint64 {
    CalibratedRgb = 1,
    DeviceRgb = 2,
    CalibratedWhite = 3,
    DeviceWhite = 4,
    DeviceCmyk = 5,
};

// The counts include alpha, which comes last: three colours, one white level or four inks, plus
// one.
constexpr int kRgbComponents = 4;
constexpr int kWhiteComponents = 2;
constexpr int kCmykComponents = 5;

// Small integers are one byte; the byte values -128..-111 are tags.
void writeInteger(QByteArray& out, qint64 n)
{
    // -110 is byte 0x92, the first above the tags 0x80 to 0x91. Larger values get a tag and
    // little-endian bytes: 1000 becomes 81 E8 03.
    if (n >= -110 && n <= 127) {
        out.append(char(qint8(n)));
    } else if (n >= std::numeric_limits<qint16>::min() && n <= std::numeric_limits<qint16>::max()) {
        out.append(char(0x81));
        char raw[2];
        qToLittleEndian(qint16(n), raw);
        out.append(raw, 2);
    } else {
        out.append(char(0x82));
        char raw[4];
        qToLittleEndian(qint32(n), raw);
        out.append(raw, 4);
    }
}

void writeNewString(QByteArray& out, const QByteArray& string)
{
    // Tag, length, then the bytes without a terminator: "NSColor" is 84 07 and seven characters.
    out.append(char(0x84));
    writeInteger(out, string.size());
    out.append(string);
}

// Whole numbers go out as integers, as the archiver does.
void writeFloat(QByteArray& out, float f)
{
    // The range is the one-byte range of writeInteger, so 1.0 takes the single byte 01, while 0.5
    // becomes 83 00 00 00 3F.
    if (f == std::trunc(f) && f >= -110.0f && f <= 127.0f) {
        writeInteger(out, qint64(f));
        return;
    }
    out.append(char(0x83));
    quint32 bits;
    std::memcpy(&bits, &f, sizeof bits);
    char raw[4];
    qToLittleEndian(bits, raw);
    out.append(raw, 4);
}

std::optional<double> component(const std::vector<TypedStreamReader::Value>& values, std::size_t i)
{
    if (i >= values.size() || values[i].type != TypedStreamReader::Value::Type::Real)
        return std::nullopt;
    const double v = values[i].real;
    // Checked before clamping, since clamp would let a NaN through.
    if (!std::isfinite(v))
        return std::nullopt;
    return std::clamp(v, 0.0, 1.0);
}

std::optional<QList<double>> components(
    const std::vector<TypedStreamReader::Value>& values, int count)
{
    QList<double> result;
    for (int i = 0; i < count; ++i) {
        // Value 0 is the colour-space code, so component i sits at i + 1. One missing or unusable
        // component rejects the whole colour; extra values are ignored.
        const auto v = component(values, std::size_t(i) + 1);
        if (!v)
            return std::nullopt;
        result.append(*v);
    }
    return result;
}

} // namespace

std::optional<QColor> ColorArchive::fromObject(const TypedStreamReader::Object& object)
{
    if (!object.classes.contains(QLatin1String("NSColor")) || object.values.empty())
        return std::nullopt;
    const auto& values = object.values;
    if (values[0].type != TypedStreamReader::Value::Type::Integer)
        return std::nullopt;
    switch (values[0].integer) {
    case CalibratedRgb:
    case DeviceRgb:
        if (const auto c = components(values, kRgbComponents))
            return QColor::fromRgbF(
                float(c->at(0)), float(c->at(1)), float(c->at(2)), float(c->at(3)));
        break;
    case CalibratedWhite:
    case DeviceWhite:
        // The one white level serves as red, green and blue; the second component is alpha.
        if (const auto c = components(values, kWhiteComponents))
            return QColor::fromRgbF(
                float(c->at(0)), float(c->at(0)), float(c->at(0)), float(c->at(1)));
        break;
    case DeviceCmyk:
        if (const auto c = components(values, kCmykComponents))
            return QColor::fromCmykF(float(c->at(0)), float(c->at(1)), float(c->at(2)),
                float(c->at(3)), float(c->at(4)));
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<QColor> ColorArchive::decode(const QByteArray& data)
{
    TypedStreamReader reader(data);
    if (!reader.readHeader())
        return std::nullopt;
    const auto group = reader.readGroup();
    // The root group must hold exactly one object, so an archive with several root values is
    // refused.
    if (!group || group->size() != 1
        || group->front().type != TypedStreamReader::Value::Type::Object)
        return std::nullopt;
    const TypedStreamReader::Object* object = reader.object(group->front().object);
    return object ? fromObject(*object) : std::nullopt;
}

QByteArray ColorArchive::encode(const QColor& color)
{
    // Converted first, so that colours held as HSV or CMYK also give RGB components below.
    const QColor rgb = color.toRgb();
    QByteArray out;
    out.append(char(4));
    out.append(char(11));
    out.append("streamtyped");
    writeInteger(out, 1000); // system version
    writeNewString(out, "@");
    out.append(char(0x84)); // new object
    // The class chain runs from NSColor up to NSObject, each a name and a version of 0, and the
    // 0x85 after it ends the chain.
    out.append(char(0x84)); // new class
    writeNewString(out, "NSColor");
    writeInteger(out, 0);
    out.append(char(0x84)); // its superclass
    writeNewString(out, "NSObject");
    writeInteger(out, 0);
    out.append(char(0x85)); // the root has none
    // Each type string announces the values after it: one for the colour space, then four floats.
    writeNewString(out, "c");
    writeInteger(out, CalibratedRgb);
    writeNewString(out, "ffff");
    writeFloat(out, rgb.redF());
    writeFloat(out, rgb.greenF());
    writeFloat(out, rgb.blueF());
    writeFloat(out, rgb.alphaF());
    out.append(char(0x86)); // end of object
    return out;
}
