#include "foundation/PropertyList.h"

#include "foundation/AtomicFileWriter.h"
#include "foundation/Log.h"
#include "foundation/PlistInputGuard.h"
#include "foundation/PlistUid.h"
#include "foundation/StoredFileReader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <plist/plist.h>
#include <sys/stat.h>

namespace {

// Frees a whole tree, so it may own a root but not a node that still belongs to a parent.
struct PlistDeleter
{
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// For the strings and data buffers that libplist's getters allocate and leave to the caller.
struct CharsDeleter
{
    void operator()(char* p) const { free(p); }
};
using CharsPtr = std::unique_ptr<char, CharsDeleter>;

// Seconds between 1970-01-01 and the property-list epoch 2001-01-01.
constexpr qint64 kEpochOffset = 978307200;

// One limit for the guard and for both converters, which recurse once per level and would
// otherwise be bounded only by the stack.
constexpr int kMaxDepth = 512;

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
        // By its length: a NUL inside is part of the text.
        uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        return QVariant(s ? QString::fromUtf8(s, qsizetype(length)) : QString());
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
        // By an iterator: finding an item by its index walks the list from its start.
        plist_array_iter it = nullptr;
        plist_array_new_iter(node, &it);
        for (uint32_t i = 0; i < n && it; ++i) {
            plist_t child = nullptr;
            plist_array_next_item(node, it, &child);
            auto item = toVariant(child, depth + 1);
            if (!item) {
                free(it);
                return std::nullopt;
            }
            list.append(*item);
        }
        free(it);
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

// libplist makes string nodes from C strings only, which end at a NUL. A binary property
// list of the one string, in UTF-16 with its length, keeps all of it.
plist_t stringNode(const QString& text)
{
    if (!text.contains(QChar(0)))
        return plist_new_string(text.toUtf8().constData());
    QByteArray list("bplist00");
    const qsizetype units = text.size();
    if (units < 15) {
        list += char(0x60 | units);
    } else {
        list += char(0x6F);
        list += char(0x13); // an integer of 8 bytes follows
        for (int shift = 56; shift >= 0; shift -= 8)
            list += char((quint64(units) >> shift) & 0xFF);
    }
    for (const QChar c : text) {
        list += char(c.unicode() >> 8);
        list += char(c.unicode() & 0xFF);
    }
    const quint64 tableOffset = quint64(list.size());
    // One object at offset 8, refs and offsets 8 bytes wide.
    for (int shift = 56; shift >= 0; shift -= 8)
        list += char((quint64(8) >> shift) & 0xFF);
    QByteArray trailer(32, '\0');
    trailer[6] = 8;
    trailer[7] = 8;
    trailer[15] = 1;
    for (int i = 0; i < 8; ++i)
        trailer[24 + i] = char((tableOffset >> (56 - 8 * i)) & 0xFF);
    list += trailer;
    plist_t node = nullptr;
    plist_from_bin(list.constData(), uint32_t(list.size()), &node);
    return node;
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
        return stringNode(value.toString());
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
        || !PlistInputGuard::accepts(data, kMaxDepth))
        return std::nullopt;
    plist_t root = nullptr;
    if (plist_is_binary(data.constData(), uint32_t(data.size()))) {
        const QByteArray whole = PlistInputGuard::withNulsKept(data);
        if (whole.size() > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        plist_from_bin(whole.constData(), uint32_t(whole.size()), &root);
    } else {
        plist_from_xml(data.constData(), uint32_t(data.size()), &root);
    }
    PlistPtr owned(root);
    return toVariant(root, 0);
}

// Looks at strings and dictionary keys at every level; numbers, dates, data and UIDs have no text
// that XML could refuse.
bool PropertyList::fitsXml(const QVariant& value)
{
    const auto textFits = [](const QString& text) {
        return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
            const char16_t u = c.unicode();
            return (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF;
        });
    };
    switch (value.typeId()) {
    case QMetaType::QString:
        return textFits(value.toString());
    case QMetaType::QStringList: {
        const QStringList list = value.toStringList();
        return std::all_of(list.cbegin(), list.cend(), textFits);
    }
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        return std::all_of(list.cbegin(), list.cend(), &PropertyList::fitsXml);
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (!textFits(it.key()) || !fitsXml(it.value()))
                return false;
        }
        return true;
    }
    default:
        return true;
    }
}

QByteArray PropertyList::toData(const QVariant& value, Format format)
{
    // Building the tree first also bounds fitsXml below: a value nested beyond kMaxDepth has
    // already been turned away before that recursion starts.
    PlistPtr root(fromVariant(value, 0));
    if (!root)
        return {};
    char* out = nullptr; // plist_to_bin writes nothing unless this starts as null
    uint32_t length = 0;
    if (format == Format::Binary || !fitsXml(value)) {
        plist_to_bin(root.get(), &out, &length);
        // The bytes are copied so that libplist's buffer can be released. If the writer produced
        // nothing, the result is empty, which writeFile takes as failure.
        QByteArray bytes(out, out ? qsizetype(length) : 0);
        plist_to_bin_free(out);
        return bytes;
    }
    plist_to_xml(root.get(), &out, &length);
    QByteArray bytes(out, out ? qsizetype(length) : 0);
    plist_to_xml_free(out);
    // Readers turn a raw carriage return into a line feed. The writer's own markup has none,
    // so every one here is text.
    bytes.replace('\r', "&#13;");
    return bytes;
}

std::optional<QVariant> PropertyList::readFile(const QString& path, QString* error, qint64 cap)
{
    const StoredFileReader::Result file = StoredFileReader::read(path, cap);
    if (file.state != StoredFileReader::State::Read) {
        // A missing file gets its own text; for other failures the reader's message is passed on.
        // Callers that do not need the reason may pass null.
        if (error)
            *error = file.state == StoredFileReader::State::Missing ? QStringLiteral("no such file")
                                                                    : file.error;
        return std::nullopt;
    }
    auto value = fromData(file.bytes);
    if (!value && error)
        *error = QStringLiteral("not a property list");
    return value;
}

bool PropertyList::writeFile(
    const QString& path, const QVariant& value, Format format, QString* error)
{
    // The conversion comes before any file access, so a value that cannot be converted leaves an
    // existing file untouched.
    const QByteArray bytes = toData(value, format);
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("value is not a property list");
        return false;
    }
    return AtomicFileWriter::write(path, bytes, QStringLiteral("the property list"), error);
}

namespace {

// 0 or the errno. Never copies: the file may be a FIFO or a device, which must not be opened.
int renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // The flag makes the kernel refuse an existing target with EEXIST in the same step as the
    // rename.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE)
        == 0)
        return 0;
    // These two codes can mean that the file system or the kernel lacks the flag, so the plain
    // rename is tried. Other errors are final.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    struct stat info = {};
    // lstat does not follow links, so even a dangling symbolic link counts as a taken name.
    if (::lstat(target.constData(), &info) == 0)
        return EEXIST; // a file system without the flag: look first
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

} // namespace

// Answers an empty string when the file could not be moved; it then keeps its old name.
QString PropertyList::moveAside(const QString& path)
{
    const QString stamp
        = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString base = path + QStringLiteral(".broken-") + stamp;
    // Two files moved aside within one millisecond must not land on one name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The first try uses the bare stamp, the next ones append -1, -2 and so on up to -99.
        const QString target = attempt == 0 ? base : base + u'-' + QString::number(attempt);
        const int result = renameWithoutReplacing(path, target);
        // Only a taken name is worth another try; an error such as a missing source or a lack of
        // permission would not go away with a new suffix.
        if (result == EEXIST)
            continue;
        if (result != 0)
            break;
        ORVEX_WARN() << "moved unreadable" << path << "aside to" << target;
        return target;
    }
    ORVEX_WARN() << "could not move aside" << path;
    return {};
}
