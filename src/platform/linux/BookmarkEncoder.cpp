#include "platform/linux/BookmarkEncoder.h"

#include <algorithm>

namespace {

void appendBigEndian(QByteArray& out, quint64 value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// 300 becomes 0x11 0x01 0x2c; -1 becomes 0x13 and eight 0xff bytes, its two's complement.
void appendInteger(QByteArray& out, qint64 value)
{
    // Non-negative values in the fewest bytes; negative ones always take eight.
    if (value >= 0 && value <= 0xff) {
        out.append(char(0x10));
        appendBigEndian(out, quint64(value), 1);
    } else if (value >= 0 && value <= 0xffff) {
        out.append(char(0x11));
        appendBigEndian(out, quint64(value), 2);
    } else if (value >= 0 && value <= 0xffffffffLL) {
        out.append(char(0x12));
        appendBigEndian(out, quint64(value), 4);
    } else {
        out.append(char(0x13));
        appendBigEndian(out, quint64(value), 8);
    }
}

// The low four bits hold the count up to 14; 15 there announces that an integer object with the
// count follows. A text of 20 ASCII characters thus starts 0x5f 0x10 0x14.
void appendMarker(QByteArray& out, int type, qint64 count)
{
    if (count < 15) {
        out.append(char(type | int(count)));
        return;
    }
    out.append(char(type | 0x0f));
    appendInteger(out, count);
}

void appendText(QByteArray& out, const QString& text)
{
    const bool ascii
        = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        appendMarker(out, 0x50, text.size());
        out.append(text.toLatin1());
        return;
    }
    // The count is in UTF-16 units, not characters or bytes: a character outside the basic plane
    // counts as two.
    appendMarker(out, 0x60, text.size());
    for (const QChar c : text)
        appendBigEndian(out, c.unicode(), 2);
}

int bytesFor(quint64 value)
{
    return value <= 0xff ? 1 : value <= 0xffff ? 2 : value <= 0xffffffffULL ? 4 : 8;
}

} // namespace

void BookmarkEncoder::addText(const QString& key, const QString& value)
{
    m_entries.append({ key, value, 0, {}, Entry::Kind::Text });
}

void BookmarkEncoder::addInteger(const QString& key, qint64 value)
{
    m_entries.append({ key, {}, value, {}, Entry::Kind::Integer });
}

void BookmarkEncoder::addData(const QString& key, const QByteArray& value)
{
    m_entries.append({ key, {}, 0, value, Entry::Kind::Data });
}

QByteArray BookmarkEncoder::data() const
{
    Q_ASSERT(m_entries.size() < 15);
    const qint64 count = m_entries.size();
    // The dictionary, then every key, then every value; one byte per reference.
    QByteArray out("bplist00");
    QList<quint64> offsets;
    offsets.append(quint64(out.size()));
    out.append(char(0xd0 | int(count)));
    for (qint64 i = 0; i < 2 * count; ++i)
        out.append(char(1 + i));
    for (const Entry& entry : m_entries) {
        offsets.append(quint64(out.size()));
        appendText(out, entry.key);
    }
    for (const Entry& entry : m_entries) {
        offsets.append(quint64(out.size()));
        switch (entry.kind) {
        case Entry::Kind::Text:
            appendText(out, entry.text);
            break;
        case Entry::Kind::Integer:
            appendInteger(out, entry.integer);
            break;
        case Entry::Kind::Data:
            appendMarker(out, 0x40, entry.data.size());
            out.append(entry.data);
            break;
        }
    }
    const quint64 tableOffset = quint64(out.size());
    const int offsetSize = bytesFor(offsets.last());
    for (const quint64 offset : std::as_const(offsets))
        appendBigEndian(out, offset, offsetSize);
    out.append(QByteArray(6, '\0'));
    out.append(char(offsetSize));
    out.append(char(1)); // reference size
    appendBigEndian(out, quint64(offsets.size()), 8);
    appendBigEndian(out, 0, 8); // the dictionary is the top object
    appendBigEndian(out, tableOffset, 8);
    return out;
}
