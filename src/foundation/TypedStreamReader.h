#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <vector>

// Reads the classic (non-keyed) archive form, the typedstream: groups of values, each group
// led by its type encoding ("i", "@@", "ffff"…). Objects are read in full with their class
// chain; a repeated object is a reference to the first reading. Malformed input ends reading.
class TypedStreamReader
{
public:
    struct Value
    {
        enum class Type { Nil, Integer, Real, Bytes, Object, Class };
        Type type = Type::Nil;
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes; // C strings, atoms, selectors and unshared strings ("+")
        int object = -1; // Object: index for object()
        QStringList classes; // Class: the class and its superclasses, most derived first
    };

    struct Object
    {
        QStringList classes; // most derived first
        std::vector<Value> values;
    };

    explicit TypedStreamReader(QByteArray data);

    // False when the data does not start with a typedstream header.
    bool readHeader();
    // The next top-level group; empty at the end of the data or on malformed input.
    std::optional<std::vector<Value>> readGroup();
    bool atEnd() const;
    bool failed() const { return m_failed; }

    const Object* object(int index) const;

private:
    enum Tag : qint8 {
        TagInteger2 = -127,
        TagInteger4 = -126,
        TagFloat = -125,
        TagNew = -124,
        TagNil = -123,
        TagEndOfObject = -122,
        FirstTag = -128,
        LastTag = -111,
        FirstReference = -110,
    };

    std::optional<qint8> readHead();
    std::optional<QByteArray> readRaw(qsizetype length);
    std::optional<qint64> readInteger(qint8 head);
    std::optional<QByteArray> readUnsharedString(qint8 head);
    // An encoding, C string, atom or selector: written once, then referred to.
    std::optional<std::optional<QByteArray>> readSharedString(qint8 head);
    std::optional<std::vector<Value>> readValues(const QByteArray& encoding, int depth);
    std::optional<Value> readValue(char type, int depth);
    std::optional<Value> readObject(int depth);
    std::optional<QStringList> readClass(int depth);
    std::optional<qsizetype> referenceIndex(qint8 head);
    void fail() { m_failed = true; }

    QByteArray m_data;
    qsizetype m_pos = 0;
    bool m_bigEndian = false;
    bool m_failed = false;
    QList<QByteArray> m_strings;
    // Objects and classes share one reference table.
    struct Shared
    {
        int object = -1;
        QStringList classes;
    };
    std::vector<Shared> m_shared;
    std::vector<Object> m_objects;
};
