#include "foundation/PropertyList.h"

#include "foundation/Log.h"
#include "foundation/PlistUid.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimeZone>

#include <plist/plist.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct PlistDeleter
{
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

struct CharsDeleter
{
    void operator()(char* p) const { free(p); }
};
using CharsPtr = std::unique_ptr<char, CharsDeleter>;

// Seconds between 1970-01-01 and the property-list epoch 2001-01-01.
constexpr qint64 kEpochOffset = 978307200;

constexpr int kMaxDepth = 512;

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
    for (qsizetype i = data.indexOf('<'); i >= 0; i = data.indexOf('<', i + 1)) {
        const QByteArrayView rest = QByteArrayView(data).sliced(i + 1);
        const bool closing = rest.startsWith("/");
        const QByteArrayView name = closing ? rest.sliced(1) : rest;
        if (!name.startsWith("array") && !name.startsWith("dict"))
            continue;
        const qsizetype end = data.indexOf('>', i);
        if (end < 0)
            return true; // unterminated: the parser refuses it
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
        if (m_size < kHeader + kTrailer)
            return;
        const uchar* trailer = m_bytes + m_size - kTrailer;
        m_offsetSize = trailer[6];
        m_refSize = trailer[7];
        m_count = readBigEndian(trailer + 8, 8);
        m_top = readBigEndian(trailer + 16, 8);
        m_table = readBigEndian(trailer + 24, 8);
        m_valid = m_offsetSize >= 1 && m_offsetSize <= 8 && m_refSize >= 1 && m_refSize <= 8
            && m_table < m_size && m_count <= (m_size - m_table) / m_offsetSize && m_top < m_count;
    }

    bool isValid() const { return m_valid; }
    quint64 count() const { return m_count; }
    quint64 top() const { return m_top; }

    // The object's marker and the start and length of its payload; false when out of bounds.
    bool object(quint64 index, uchar* marker, quint64* start, quint64* length) const
    {
        const quint64 offset = readBigEndian(m_bytes + m_table + index * m_offsetSize, m_offsetSize);
        if (offset < kHeader || offset >= m_size)
            return false;
        *marker = m_bytes[offset];
        *start = offset + 1;
        *length = *marker & 0x0f;
        if (*length != 0x0f)
            return true;
        if (*start >= m_size || (m_bytes[*start] >> 4) != 0x1)
            return false;
        const int intSize = 1 << (m_bytes[*start] & 0x0f);
        if (intSize > 8 || *start + 1 + intSize > m_size)
            return false;
        *length = readBigEndian(m_bytes + *start + 1, intSize);
        *start += 1 + intSize;
        return true;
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
            for (quint64 c = 0; c < length; ++c) {
                if (objects.at(start + 2 * c)[0] == 0 && objects.at(start + 2 * c)[1] == 0)
                    return false;
            }
        } else if (type == 0xA || type == 0xC || type == 0xD) {
            const quint64 refs = type == 0xD ? 2 * length : length;
            if (!objects.fits(start, refs, quint64(objects.refSize())))
                return false;
            for (quint64 r = 0; r < refs; ++r) {
                const quint64 child = objects.ref(start + r * quint64(objects.refSize()));
                if (child >= objects.count())
                    return false;
                children[i].push_back(child);
            }
        }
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

// libplist aborts the process on a string or key that holds a NUL character (an assertion in
// its getters) and recurses without limit on nesting, so such input is refused before it gets
// there. XML may not contain NUL at all; in binary form only UTF-16 strings can carry one.
bool isSafeForLibplist(const QByteArray& data)
{
    if (data.startsWith("bplist00"))
        return binaryIsSafe(data, kMaxDepth);
    return !data.contains('\0') && xmlNestingWithin(data, kMaxDepth);
}

std::optional<QVariant> toVariant(plist_t node, int depth)
{
    if (!node || depth > kMaxDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return QVariant(b != 0);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        return QVariant(qint64(v));
    }
    case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(node, &v);
        return QVariant(v);
    }
    case PLIST_STRING: {
        char* s = nullptr;
        plist_get_string_val(node, &s);
        CharsPtr owned(s);
        return QVariant(QString::fromUtf8(s ? s : ""));
    }
    case PLIST_DATA: {
        char* d = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &d, &length);
        CharsPtr owned(d);
        return QVariant(QByteArray(d ? d : "", d ? qsizetype(length) : 0));
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        const qint64 ms = (qint64(sec) + kEpochOffset) * 1000 + usec / 1000;
        return QVariant(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()));
    }
    case PLIST_UID: {
        uint64_t v = 0;
        plist_get_uid_val(node, &v);
        return QVariant::fromValue(PlistUid { v });
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t n = plist_array_get_size(node);
        list.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            auto item = toVariant(plist_array_get_item(node, i), depth + 1);
            if (!item)
                return std::nullopt;
            list.append(*item);
        }
        return QVariant(list);
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        if (!it)
            return QVariant(map);
        while (true) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            CharsPtr ownedKey(key);
            if (!value)
                break;
            auto item = toVariant(value, depth + 1);
            if (!item) {
                free(it);
                return std::nullopt;
            }
            map.insert(QString::fromUtf8(key ? key : ""), *item);
        }
        free(it);
        return QVariant(map);
    }
    default:
        return std::nullopt;
    }
}

plist_t fromVariant(const QVariant& value, int depth)
{
    if (depth > kMaxDepth)
        return nullptr;
    if (value.metaType() == QMetaType::fromType<PlistUid>())
        return plist_new_uid(value.value<PlistUid>().value);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return plist_new_uint(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    case QMetaType::QDateTime: {
        const qint64 ms = value.toDateTime().toMSecsSinceEpoch() - kEpochOffset * 1000;
        qint64 sec = ms / 1000;
        qint64 rest = ms % 1000;
        if (rest < 0) {
            rest += 1000;
            --sec;
        }
        return plist_new_date(int32_t(sec), int32_t(rest * 1000));
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        for (const QVariant& item : value.toList()) {
            plist_t node = fromVariant(item, depth + 1);
            if (!node) {
                plist_free(array);
                return nullptr;
            }
            plist_array_append_item(array, node);
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            plist_t node = fromVariant(it.value(), depth + 1);
            if (!node) {
                plist_free(dict);
                return nullptr;
            }
            plist_dict_set_item(dict, it.key().toUtf8().constData(), node);
        }
        return dict;
    }
    default:
        return nullptr;
    }
}

} // namespace

std::optional<QVariant> PropertyList::fromData(const QByteArray& data)
{
    if (data.isEmpty() || data.size() > std::numeric_limits<int32_t>::max()
        || !isSafeForLibplist(data))
        return std::nullopt;
    plist_t root = nullptr;
    if (plist_is_binary(data.constData(), uint32_t(data.size())))
        plist_from_bin(data.constData(), uint32_t(data.size()), &root);
    else
        plist_from_xml(data.constData(), uint32_t(data.size()), &root);
    PlistPtr owned(root);
    return toVariant(root, 0);
}

QByteArray PropertyList::toData(const QVariant& value, Format format)
{
    PlistPtr root(fromVariant(value, 0));
    if (!root)
        return {};
    char* out = nullptr; // plist_to_bin writes nothing unless this starts as null
    uint32_t length = 0;
    if (format == Format::Binary) {
        plist_to_bin(root.get(), &out, &length);
        QByteArray bytes(out, out ? qsizetype(length) : 0);
        plist_to_bin_free(out);
        return bytes;
    }
    plist_to_xml(root.get(), &out, &length);
    QByteArray bytes(out, out ? qsizetype(length) : 0);
    plist_to_xml_free(out);
    return bytes;
}

std::optional<QVariant> PropertyList::readFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    auto value = fromData(file.readAll());
    if (!value && error)
        *error = QStringLiteral("not a property list");
    return value;
}

bool PropertyList::writeFile(const QString& path, const QVariant& value, Format format,
                             QString* error)
{
    const QByteArray bytes = toData(value, format);
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("value is not a property list");
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString PropertyList::moveAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString target = path + QStringLiteral(".broken-") + stamp;
    if (!QFile::rename(path, target)) {
        ORVEX_WARN() << "could not move aside" << path;
        return {};
    }
    ORVEX_WARN() << "moved unreadable" << path << "aside to" << target;
    return target;
}
