#include "foundation/PlistInputGuard.h"

#include <algorithm>
#include <vector>

namespace {

// The first byte is the most significant: 0x01 0x02 gives 258. A size above 8 would push the
// leading bytes out of the result.
quint64 readBigEndian(const uchar* p, int size)
{
    quint64 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Container nesting and size of an XML property list, counted on its tags: a container's
// entries are the values opened directly in it.
bool xmlShapeWithin(const QByteArray& data, int limit, quint64 entries, quint64 nodes)
{
    std::vector<quint64> counts { 0 };
    quint64 total = 0;
    for (qsizetype i = data.indexOf('<'); i >= 0; i = data.indexOf('<', i + 1)) {
        const QByteArrayView rest = QByteArrayView(data).sliced(i + 1);
        if (rest.startsWith("?") || rest.startsWith("!") || rest.startsWith("plist"))
            continue;
        const bool closing = rest.startsWith("/");
        const QByteArrayView name = closing ? rest.sliced(1) : rest;
        const bool container = name.startsWith("array") || name.startsWith("dict");
        const qsizetype end = data.indexOf('>', i);
        if (end < 0)
            return true; // unterminated: the parser refuses it
        if (closing) {
            if (container && counts.size() > 1)
                counts.pop_back();
            continue;
        }
        if (++total > nodes)
            return false;
        // A dictionary's entries are its values; its keys are counted with the nodes only.
        if (!name.startsWith("key") && ++counts.back() > entries)
            return false;
        if (container && data.at(end - 1) != '/') {
            counts.push_back(0);
            if (qsizetype(counts.size()) - 1 > limit)
                return false;
        }
    }
    return true;
}

// A binary property list's object table, as far as the checks below need it.
class BinaryObjects
{
public:
    explicit BinaryObjects(const QByteArray& data)
        : m_bytes(reinterpret_cast<const uchar*>(data.constData()))
        , m_size(quint64(data.size()))
    {
        // Too short for header and trailer: m_valid stays false, and the other methods must not be
        // used then.
        if (m_size < kHeader + kTrailer)
            return;
        const uchar* trailer = m_bytes + m_size - kTrailer;
        m_offsetSize = trailer[6];
        m_refSize = trailer[7];
        m_count = readBigEndian(trailer + 8, 8);
        m_top = readBigEndian(trailer + 16, 8);
        m_table = readBigEndian(trailer + 24, 8);
        // The order matters: the offset size is known to be non-zero before it divides, and the
        // table start lies inside the data before it is subtracted. Dividing the remaining bytes,
        // instead of multiplying the count, keeps a huge count from wrapping round. The last test
        // also refuses an empty table.
        m_valid = m_offsetSize >= 1 && m_offsetSize <= 8 && m_refSize >= 1 && m_refSize <= 8
            && m_table < m_size && m_count <= (m_size - m_table) / m_offsetSize && m_top < m_count;
    }

    bool isValid() const { return m_valid; }
    quint64 count() const { return m_count; }
    quint64 top() const { return m_top; }

    // The object's marker and the start and length of its payload; false when out of bounds.
    bool object(quint64 index, uchar* marker, quint64* start, quint64* length) const
    {
        // The index must be below count(); the constructor's check then guarantees that this table
        // entry lies inside the data.
        const quint64 offset
            = readBigEndian(m_bytes + m_table + index * m_offsetSize, m_offsetSize);
        if (offset < kHeader || offset >= m_size)
            return false;
        *marker = m_bytes[offset];
        *start = offset + 1;
        *length = *marker & 0x0f;
        // A low nibble of 15 means that the real length follows as an integer object. For 0x5F
        // 0x10 0x20 the length is 32 and the payload starts after the third byte.
        if (*length != 0x0f)
            return true;
        if (*start >= m_size || (m_bytes[*start] >> 4) != 0x1)
            return false;
        // The integer's low nibble is a power of two: 0x10 announces one byte, 0x13 eight.
        const int intSize = 1 << (m_bytes[*start] & 0x0f);
        if (intSize > 8 || *start + 1 + intSize > m_size)
            return false;
        *length = readBigEndian(m_bytes + *start + 1, intSize);
        *start += 1 + intSize;
        return true;
    }

    quint64 offsetOf(quint64 index) const
    {
        return readBigEndian(m_bytes + m_table + index * m_offsetSize, m_offsetSize);
    }
    bool fits(quint64 start, quint64 count, quint64 unit) const
    {
        return start <= m_size && count <= (m_size - start) / unit;
    }
    const uchar* at(quint64 position) const { return m_bytes + position; }
    quint64 ref(quint64 position) const { return readBigEndian(m_bytes + position, m_refSize); }
    int refSize() const { return m_refSize; }

private:
    static constexpr quint64 kHeader = 8;
    static constexpr quint64 kTrailer = 32;
    const uchar* m_bytes;
    quint64 m_size;
    int m_offsetSize = 0;
    int m_refSize = 0;
    quint64 m_count = 0;
    quint64 m_top = 0;
    quint64 m_table = 0;
    bool m_valid = false;
};

// Keys without NUL, containers nested at most `limit` deep and holding at most `entries`
// each, no cycles.
bool binaryIsSafe(const QByteArray& data, int limit, quint64 entries, quint64 nodes)
{
    const BinaryObjects objects(data);
    if (!objects.isValid() || objects.count() > nodes)
        return false;
    std::vector<std::vector<quint64>> children(objects.count());
    std::vector<bool> holdsNul(objects.count(), false);
    std::vector<bool> isKey(objects.count(), false);
    for (quint64 i = 0; i < objects.count(); ++i) {
        uchar marker = 0;
        quint64 start = 0, length = 0;
        if (!objects.object(i, &marker, &start, &length))
            return false;
        const int type = marker >> 4;
        if (type == 0x6) {
            if (!objects.fits(start, length, 2))
                return false;
            for (quint64 c = 0; c < length && !holdsNul[i]; ++c)
                holdsNul[i]
                    = objects.at(start + 2 * c)[0] == 0 && objects.at(start + 2 * c)[1] == 0;
        } else if (type == 0xA || type == 0xC || type == 0xD) {
            if (length > entries)
                return false;
            const quint64 refs = type == 0xD ? 2 * length : length;
            if (!objects.fits(start, refs, quint64(objects.refSize())))
                return false;
            for (quint64 r = 0; r < refs; ++r) {
                const quint64 child = objects.ref(start + r * quint64(objects.refSize()));
                if (child >= objects.count())
                    return false;
                children[i].push_back(child);
                if (type == 0xD && r < length)
                    isKey[child] = true;
            }
        }
    }
    // A string may hold a NUL (read by its length); libplist asserts on a key that does.
    for (quint64 i = 0; i < objects.count(); ++i) {
        if (holdsNul[i] && isKey[i])
            return false;
    }
    // Longest container path from the top, depth first without recursion.
    enum : uchar { Unseen, OnPath, Done };
    std::vector<uchar> state(objects.count(), Unseen);
    std::vector<int> depth(objects.count(), 0);
    std::vector<std::pair<quint64, std::size_t>> path { { objects.top(), 0 } };
    state[objects.top()] = OnPath;
    while (!path.empty()) {
        auto& [node, next] = path.back();
        if (next < children[node].size()) {
            const quint64 child = children[node][next++];
            if (state[child] == OnPath)
                return false;
            if (state[child] == Unseen) {
                state[child] = OnPath;
                path.push_back({ child, 0 });
            }
            continue;
        }
        int deepest = 0;
        for (const quint64 child : children[node])
            deepest = std::max(deepest, depth[child]);
        depth[node] = children[node].empty() ? 0 : deepest + 1;
        if (depth[node] > limit)
            return false;
        state[node] = Done;
        path.pop_back();
    }
    return true;
}

} // namespace

QByteArray PlistInputGuard::withNulsKept(const QByteArray& data)
{
    if (!data.startsWith("bplist00"))
        return data;
    const BinaryObjects objects(data);
    if (!objects.isValid())
        return data;
    const auto hasNul = [&objects](quint64 start, quint64 length) {
        const uchar* text = objects.at(start);
        return std::find(text, text + length, uchar(0)) != text + length;
    };
    bool needed = false;
    std::vector<bool> widen(objects.count(), false);
    for (quint64 i = 0; i < objects.count(); ++i) {
        uchar marker = 0;
        quint64 start = 0, length = 0;
        if (!objects.object(i, &marker, &start, &length))
            return data;
        if ((marker >> 4) == 0x5 && objects.fits(start, length, 1) && hasNul(start, length)) {
            widen[i] = true;
            needed = true;
        }
    }
    // A key stays as it is: libplist asserts on a key that holds a NUL.
    for (quint64 i = 0; i < objects.count() && needed; ++i) {
        uchar marker = 0;
        quint64 start = 0, length = 0;
        objects.object(i, &marker, &start, &length);
        if ((marker >> 4) != 0xD || !objects.fits(start, length, quint64(objects.refSize())))
            continue;
        for (quint64 r = 0; r < length; ++r) {
            const quint64 key = objects.ref(start + r * quint64(objects.refSize()));
            if (key < objects.count())
                widen[key] = false;
        }
    }
    if (!needed || std::find(widen.begin(), widen.end(), true) == widen.end())
        return data;
    // Every byte stays where it is (an object may lie anywhere, even in the old table); those
    // strings are added again in UTF-16 after it all, and a new table points there instead.
    QByteArray out = data;
    std::vector<quint64> offsets(objects.count());
    for (quint64 i = 0; i < objects.count(); ++i) {
        offsets[i] = objects.offsetOf(i);
        if (!widen[i])
            continue;
        offsets[i] = quint64(out.size());
        uchar marker = 0;
        quint64 start = 0, length = 0;
        objects.object(i, &marker, &start, &length);
        if (length < 15) {
            out += char(0x60 | length);
        } else {
            out += char(0x6F);
            out += char(0x13);
            for (int shift = 56; shift >= 0; shift -= 8)
                out += char((length >> shift) & 0xFF);
        }
        for (quint64 c = 0; c < length; ++c) {
            out += '\0';
            out += char(objects.at(start)[c]);
        }
    }
    const quint64 table = quint64(out.size());
    for (const quint64 offset : offsets) {
        for (int shift = 56; shift >= 0; shift -= 8)
            out += char((offset >> shift) & 0xFF);
    }
    QByteArray trailer(32, '\0');
    trailer[6] = 8;
    trailer[7] = char(objects.refSize());
    for (int i = 0; i < 8; ++i) {
        trailer[8 + i] = char((objects.count() >> (56 - 8 * i)) & 0xFF);
        trailer[16 + i] = char((objects.top() >> (56 - 8 * i)) & 0xFF);
        trailer[24 + i] = char((table >> (56 - 8 * i)) & 0xFF);
    }
    return out + trailer;
}

bool PlistInputGuard::accepts(const QByteArray& data, int maxDepth)
{
    if (data.startsWith("bplist00"))
        return binaryIsSafe(data, maxDepth, kMaxEntries, kMaxNodes);
    // XML may not contain NUL at all; in binary form only UTF-16 strings can carry one.
    return !data.contains('\0') && xmlShapeWithin(data, maxDepth, kMaxEntries, kMaxNodes);
}
