/*
 * Decodes the stream by recursive descent over a single read position. readHeader must run first,
 * since it moves past the header and settles the byte order; each readGroup call then reads one
 * type encoding and one value per character of it. Strings go into one reference table, objects
 * and classes into another, and both last across groups, so groups have to be read in order.
 * Running out of data or meeting a malformed item sets a failure flag that is never cleared, after
 * which readGroup returns nothing.
 */
#include "foundation/TypedStreamReader.h"

#include <QtEndian>

#include <cstring>

namespace {

// Bounds the recursion of nested objects and superclass chains, so that deeply nested data fails
// instead of exhausting the stack.
constexpr int kMaxDepth = 64;

bool isIntegerType(char type)
{
    // strchr also matches the terminating NUL of the list, hence the extra test for 0.
    return std::strchr("cCsSiIlLqQ", type) != nullptr && type != 0;
}

} // namespace

TypedStreamReader::TypedStreamReader(QByteArray data)
    : m_data(std::move(data))
{ }

bool TypedStreamReader::readHeader()
{
    const auto version = readHead();
    if (!version || *version != 4)
        return false;
    const auto head = readHead();
    if (!head)
        return false;
    const auto signature = readUnsharedString(*head);
    if (!signature)
        return false;
    // The signature tells the byte order: "typedstream" is big-endian, "streamtyped"
    // little-endian. It must be known before the system version is read, because that number may
    // take several bytes: 81 E8 03 is 1000 in little-endian order.
    if (*signature == "typedstream")
        m_bigEndian = true;
    else if (*signature != "streamtyped")
        return false;
    const auto systemHead = readHead();
    return systemHead && readInteger(*systemHead).has_value();
}

bool TypedStreamReader::atEnd() const
{
    return m_pos >= m_data.size();
}

// The pointer leads into m_objects, which grows while groups are read, so it is good only until
// the next readGroup call. The index stays valid.
const TypedStreamReader::Object* TypedStreamReader::object(int index) const
{
    if (index < 0 || std::size_t(index) >= m_objects.size())
        return nullptr;
    return &m_objects[std::size_t(index)];
}

std::optional<std::vector<TypedStreamReader::Value>> TypedStreamReader::readGroup()
{
    // A clean end does not set the failure flag, so failed() tells it apart from broken data.
    if (m_failed || atEnd())
        return std::nullopt;
    const auto head = readHead();
    if (!head)
        return std::nullopt;
    const auto encoding = readSharedString(*head);
    if (!encoding || !*encoding) {
        fail();
        return std::nullopt;
    }
    return readValues(**encoding, 0);
}

// Takes the one byte that starts an item. As a signed number it is either a tag, a small integer
// or a reference, depending on what the caller expects.
std::optional<qint8> TypedStreamReader::readHead()
{
    if (m_pos >= m_data.size()) {
        fail();
        return std::nullopt;
    }
    return qint8(m_data.at(m_pos++));
}

std::optional<QByteArray> TypedStreamReader::readRaw(qsizetype length)
{
    // Compares with the bytes left rather than adding length to m_pos, which could overflow for a
    // huge length. Negative lengths decoded from the data are caught here too.
    if (length < 0 || length > m_data.size() - m_pos) {
        fail();
        return std::nullopt;
    }
    QByteArray bytes = m_data.mid(m_pos, length);
    m_pos += length;
    return bytes;
}

// Decodes an integer whose head byte is already taken. Heads from -110 to 127 are the value
// itself; two tags announce 2 or 4 further bytes, which are sign-extended. The remaining values
// from -128 to -111 are not integers and fail.
std::optional<qint64> TypedStreamReader::readInteger(qint8 head)
{
    if (head == TagInteger2) {
        const auto raw = readRaw(2);
        if (!raw)
            return std::nullopt;
        return m_bigEndian ? qFromBigEndian<qint16>(raw->constData())
                           : qFromLittleEndian<qint16>(raw->constData());
    }
    if (head == TagInteger4) {
        const auto raw = readRaw(4);
        if (!raw)
            return std::nullopt;
        return m_bigEndian ? qFromBigEndian<qint32>(raw->constData())
                           : qFromLittleEndian<qint32>(raw->constData());
    }
    if (head >= FirstTag && head <= LastTag) {
        fail();
        return std::nullopt;
    }
    return head;
}

std::optional<QByteArray> TypedStreamReader::readUnsharedString(qint8 head)
{
    const auto length = readInteger(head);
    if (!length)
        return std::nullopt;
    return readRaw(qsizetype(*length));
}

// The two optionals differ in meaning: an empty outer one is a failure, an empty inner one is a
// valid nil string.
std::optional<std::optional<QByteArray>> TypedStreamReader::readSharedString(qint8 head)
{
    if (head == TagNil)
        return std::optional<QByteArray>();
    if (head == TagNew) {
        const auto lengthHead = readHead();
        if (!lengthHead)
            return std::nullopt;
        auto string = readUnsharedString(*lengthHead);
        if (!string)
            return std::nullopt;
        // Order of appending defines the reference numbers. The first string is later named by
        // head -110, the second by -109.
        m_strings.append(*string);
        return std::optional<QByteArray>(*string);
    }
    const auto index = referenceIndex(head);
    if (!index || *index >= m_strings.size()) {
        fail();
        return std::nullopt;
    }
    return std::optional<QByteArray>(m_strings.at(*index));
}

// Turns a reference number into a table index by counting from -110: -110 is 0 and 127 is 237.
// Index 238 has number 128, which no longer fits the head and comes as a 2-byte integer. Callers
// check the upper bound against their own table.
std::optional<qsizetype> TypedStreamReader::referenceIndex(qint8 head)
{
    const auto number = readInteger(head);
    if (!number || *number < FirstReference) {
        fail();
        return std::nullopt;
    }
    return qsizetype(*number - FirstReference);
}

std::optional<std::vector<TypedStreamReader::Value>> TypedStreamReader::readValues(
    const QByteArray& encoding, int depth)
{
    if (encoding.isEmpty()) {
        fail();
        return std::nullopt;
    }
    std::vector<Value> values;
    // Each character is a complete type here, so "@@" reads two objects in a row.
    for (const char type : encoding) {
        auto value = readValue(type, depth);
        if (!value)
            return std::nullopt;
        values.push_back(std::move(*value));
    }
    return values;
}

// Reads one value of the given type. A nil string, object or class succeeds and leaves the value's
// type at Nil; only an empty optional means failure.
std::optional<TypedStreamReader::Value> TypedStreamReader::readValue(char type, int depth)
{
    Value value;
    if (isIntegerType(type)) {
        const auto head = readHead();
        const auto n = head ? readInteger(*head) : std::nullopt;
        if (!n)
            return std::nullopt;
        value.type = Value::Type::Integer;
        value.integer = *n;
        return value;
    }
    switch (type) {
    case 'f':
    case 'd': {
        const auto head = readHead();
        if (!head)
            return std::nullopt;
        value.type = Value::Type::Real;
        // The tag announces raw IEEE bits, 4 bytes for 'f' and 8 for 'd'. They are put in host
        // order as an integer first and then copied into the floating-point variable.
        if (*head == TagFloat) {
            const auto raw = readRaw(type == 'f' ? 4 : 8);
            if (!raw)
                return std::nullopt;
            if (type == 'f') {
                const quint32 bits = m_bigEndian ? qFromBigEndian<quint32>(raw->constData())
                                                 : qFromLittleEndian<quint32>(raw->constData());
                float f;
                std::memcpy(&f, &bits, sizeof f);
                value.real = f;
            } else {
                const quint64 bits = m_bigEndian ? qFromBigEndian<quint64>(raw->constData())
                                                 : qFromLittleEndian<quint64>(raw->constData());
                std::memcpy(&value.real, &bits, sizeof value.real);
            }
            return value;
        }
        // Whole numbers are written as integers.
        const auto n = readInteger(*head);
        if (!n)
            return std::nullopt;
        value.real = double(*n);
        return value;
    }
    case '*':
    case '%':
    case ':': {
        const auto head = readHead();
        const auto string = head ? readSharedString(*head) : std::nullopt;
        if (!string)
            return std::nullopt;
        if (*string) {
            value.type = Value::Type::Bytes;
            value.bytes = **string;
        }
        return value;
    }
    case '+': {
        const auto head = readHead();
        auto string = head ? readUnsharedString(*head) : std::nullopt;
        if (!string)
            return std::nullopt;
        value.type = Value::Type::Bytes;
        value.bytes = std::move(*string);
        return value;
    }
    case '@':
        return readObject(depth + 1);
    case '#': {
        auto classes = readClass(depth + 1);
        if (!classes)
            return std::nullopt;
        if (!classes->isEmpty()) {
            value.type = Value::Type::Class;
            value.classes = std::move(*classes);
        }
        return value;
    }
    default:
        fail(); // arrays, structures and pointers are not needed here
        return std::nullopt;
    }
}

// Returns an index into m_objects rather than the object itself, so repeated references share one
// entry and cycles need no special handling.
std::optional<TypedStreamReader::Value> TypedStreamReader::readObject(int depth)
{
    if (depth > kMaxDepth) {
        fail();
        return std::nullopt;
    }
    const auto head = readHead();
    if (!head)
        return std::nullopt;
    Value value;
    if (*head == TagNil)
        return value;
    if (*head != TagNew) {
        const auto index = referenceIndex(*head);
        // The table mixes objects and classes; a negative object field marks a class, which is
        // invalid where an object is expected.
        if (!index || std::size_t(*index) >= m_shared.size() || m_shared[*index].object < 0) {
            fail();
            return std::nullopt;
        }
        value.type = Value::Type::Object;
        value.object = m_shared[*index].object;
        return value;
    }
    // The entry is registered before class and contents are read. This keeps the numbering in step
    // with the stream, where the object comes ahead of its class, and lets the contents refer back
    // to the object.
    const int objectIndex = int(m_objects.size());
    m_objects.emplace_back();
    m_shared.push_back(Shared { objectIndex, {} });
    auto classes = readClass(depth + 1);
    if (!classes || classes->isEmpty()) {
        fail();
        return std::nullopt;
    }
    // Accessed by index because nested objects may have reallocated the vector since the entry was
    // added.
    m_objects[objectIndex].classes = *classes;
    while (true) {
        const auto groupHead = readHead();
        if (!groupHead)
            return std::nullopt;
        if (*groupHead == TagEndOfObject)
            break;
        const auto encoding = readSharedString(*groupHead);
        if (!encoding || !*encoding) {
            fail();
            return std::nullopt;
        }
        auto values = readValues(**encoding, depth);
        if (!values)
            return std::nullopt;
        // An object's contents may come in several groups; their values are joined into one flat
        // list, without the group boundaries.
        auto& stored = m_objects[objectIndex].values;
        stored.insert(stored.end(), values->begin(), values->end());
    }
    value.type = Value::Type::Object;
    value.object = objectIndex;
    return value;
}

// Returns the class name followed by its superclasses, an empty list for nil. The recursion climbs
// one superclass at a time until it meets nil or a known class.
std::optional<QStringList> TypedStreamReader::readClass(int depth)
{
    if (depth > kMaxDepth) {
        fail();
        return std::nullopt;
    }
    const auto head = readHead();
    if (!head)
        return std::nullopt;
    if (*head == TagNil)
        return QStringList();
    if (*head != TagNew) {
        const auto index = referenceIndex(*head);
        if (!index || std::size_t(*index) >= m_shared.size() || m_shared[*index].object >= 0) {
            fail();
            return std::nullopt;
        }
        return m_shared[*index].classes;
    }
    const auto nameHead = readHead();
    const auto name = nameHead ? readSharedString(*nameHead) : std::nullopt;
    if (!name || !*name) {
        fail();
        return std::nullopt;
    }
    // The class version is not kept, but it must be consumed to reach the superclass.
    const auto versionHead = readHead();
    if (!versionHead || !readInteger(*versionHead))
        return std::nullopt;
    // Added before the superclasses so that the derived class gets the lower number. For
    // NSMutableString, NSString, NSObject the three entries end up holding 3, 2 and 1 names.
    const std::size_t entry = m_shared.size();
    m_shared.push_back(Shared { -1, { QString::fromUtf8(**name) } });
    const auto superclasses = readClass(depth + 1);
    if (!superclasses)
        return std::nullopt;
    m_shared[entry].classes += *superclasses;
    return m_shared[entry].classes;
}
