/*
 * Decides whether property-list bytes may go on to the parser, without building any tree. The
 * leading bytes choose the path: binary data has its object table read from the trailer, every
 * object bounds-checked, and the references then walked from the top object to find cycles and
 * measure depth. Anything else is treated as XML, where a scan over the tags counts open
 * containers.
 */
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

// Container nesting of an XML property list, counted on its tags.
bool xmlNestingWithin(const QByteArray& data, int limit)
{
    int depth = 0;
    // Tags other than array and dict leave the depth alone. With a limit of 1, an array holding
    // strings passes, and an array holding a non-empty dict is refused at the dict's opening tag.
    for (qsizetype i = data.indexOf('<'); i >= 0; i = data.indexOf('<', i + 1)) {
        const QByteArrayView rest = QByteArrayView(data).sliced(i + 1);
        const bool closing = rest.startsWith("/");
        const QByteArrayView name = closing ? rest.sliced(1) : rest;
        if (!name.startsWith("array") && !name.startsWith("dict"))
            continue;
        const qsizetype end = data.indexOf('>', i);
        if (end < 0)
            return true; // unterminated: the parser refuses it
        // A self-closed container such as <dict/> has its slash right before the bracket; it opens
        // nothing, so it does not count.
        if (closing)
            --depth;
        else if (data.at(end - 1) != '/' && ++depth > limit)
            return false;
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

    bool fits(quint64 start, quint64 count, quint64 unit) const
    {
        // Written as a division so that a count near the 64-bit limit cannot overflow and appear
        // to fit.
        return start <= m_size && count <= (m_size - start) / unit;
    }
    // Neither this nor ref() checks bounds; callers establish them with fits() first.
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

// UTF-16 strings without NUL, containers nested at most `limit` deep, no cycles.
bool binaryIsSafe(const QByteArray& data, int limit)
{
    const BinaryObjects objects(data);
    if (!objects.isValid())
        return false;
    std::vector<std::vector<quint64>> children(objects.count());
    for (quint64 i = 0; i < objects.count(); ++i) {
        uchar marker = 0;
        quint64 start = 0, length = 0;
        if (!objects.object(i, &marker, &start, &length))
            return false;
        const int type = marker >> 4;
        if (type == 0x6) {
            if (!objects.fits(start, length, 2))
                return false;
            // The length counts two-byte units, and a unit is NUL when both bytes are zero. The
            // letter A, stored as 0x00 0x41, passes.
            for (quint64 c = 0; c < length; ++c) {
                if (objects.at(start + 2 * c)[0] == 0 && objects.at(start + 2 * c)[1] == 0)
                    return false;
            }
        } else if (type == 0xA || type == 0xC || type == 0xD) {
            // A dictionary stores its key references followed by its value references, so three
            // pairs make six. Keys are therefore followed like any other child.
            const quint64 refs = type == 0xD ? 2 * length : length;
            if (!objects.fits(start, refs, quint64(objects.refSize())))
                return false;
            for (quint64 r = 0; r < refs; ++r) {
                const quint64 child = objects.ref(start + r * quint64(objects.refSize()));
                // The walk below uses child numbers as indexes into children, state and depth, so
                // each must be below the count.
                if (child >= objects.count())
                    return false;
                children[i].push_back(child);
            }
        }
    }
    // Longest container path from the top, depth first without recursion.
    enum : uchar { Unseen, OnPath, Done };
    // An object shared by several containers is walked once; after that its stored depth is
    // reused. This keeps the work proportional to the number of references, however often objects
    // are shared.
    std::vector<uchar> state(objects.count(), Unseen);
    std::vector<int> depth(objects.count(), 0);
    std::vector<std::pair<quint64, std::size_t>> path { { objects.top(), 0 } };
    state[objects.top()] = OnPath;
    while (!path.empty()) {
        auto& [node, next] = path.back();
        if (next < children[node].size()) {
            const quint64 child = children[node][next++];
            // A child that is still on the path contains itself, directly or through others.
            if (state[child] == OnPath)
                return false;
            if (state[child] == Unseen) {
                state[child] = OnPath;
                path.push_back({ child, 0 });
            }
            // The push may have moved the vector's elements, so node and next are stale until the
            // loop fetches path.back() again.
            continue;
        }
        // All children are Done here, so their depths are final. For an array holding a dictionary
        // of strings, the strings get 0, the dictionary 1 and the array 2; an empty container
        // counts as 0.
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

bool PlistInputGuard::accepts(const QByteArray& data, int maxDepth)
{
    if (data.startsWith("bplist00"))
        return binaryIsSafe(data, maxDepth);
    // XML may not contain NUL at all; in binary form only UTF-16 strings can carry one.
    return !data.contains('\0') && xmlNestingWithin(data, maxDepth);
}
