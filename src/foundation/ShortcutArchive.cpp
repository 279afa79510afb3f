#include "foundation/ShortcutArchive.h"

#include "foundation/PlistUid.h"
#include "foundation/PropertyList.h"
#include "foundation/VirtualKeys.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

const QString kArchiver = QStringLiteral("$archiver");
const QString kVersion = QStringLiteral("$version");
const QString kObjects = QStringLiteral("$objects");
const QString kTop = QStringLiteral("$top");
const QString kRoot = QStringLiteral("root");
const QString kClass = QStringLiteral("$class");
const QString kNull = QStringLiteral("$null");
const QString kKeyCode = QStringLiteral("KeyCode");
const QString kModifierFlags = QStringLiteral("ModifierFlags");
// Beside the code, for a key a US keyboard does not have: earlier versions read the code alone
// (-1, no key) and leave this be.
const QString kKeySym = QStringLiteral("KeySym");

const QString kKeyedArchiver = QStringLiteral("NSKeyedArchiver");
constexpr qint64 kArchiveVersion = 100000;

// Tests the exact meta type, so a plain integer entry is never mistaken for a reference.
bool isUid(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<PlistUid>();
}

// The object a UID refers to; invalid when it points outside the object table.
QVariant resolve(const QVariantList& objects, const QVariant& v)
{
    // Inline values pass through unchanged. Only one step is followed: a table entry that is
    // itself a UID is returned as it is.
    if (!isUid(v))
        return v;
    const quint64 index = v.value<PlistUid>().value;
    return index < quint64(objects.size()) ? objects.at(qsizetype(index)) : QVariant();
}

// An integer entry, stored inline or as a reference to a number object.
std::optional<qint64> integerEntry(
    const QVariantList& objects, const QVariantMap& object, const QString& key)
{
    const QVariant v = resolve(objects, object.value(key));
    // A missing key, a dangling reference or another type, such as a string, yields nothing
    // instead of being converted to 0, which is the key code of A.
    if (v.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return v.toLongLong();
}

} // namespace

QByteArray ShortcutArchive::encode(const std::optional<KeyCombo>& combo)
{
    QVariantList objects { kNull };
    PlistUid root { 0 };
    if (combo) {
        const QVariantMap classEntry {
            { QStringLiteral("$classname"), QStringLiteral("OrvexShortcut") },
            { QStringLiteral("$classes"),
                QVariantList { QStringLiteral("OrvexShortcut"), QStringLiteral("NSObject") } },
        };
        QVariantMap shortcut {
            { kKeyCode, combo->keyCode },
            { kModifierFlags, qint64(combo->modifierFlags & ModifierFlag::ShortcutMask) },
            { kClass, QVariant::fromValue(PlistUid { 2 }) },
        };
        if (combo->keySym != 0)
            shortcut.insert(kKeySym, qint64(combo->keySym));
        objects << shortcut << classEntry;
        root = PlistUid { 1 };
    }
    const QVariantMap archive {
        { kArchiver, kKeyedArchiver },
        { kVersion, kArchiveVersion },
        { kObjects, objects },
        { kTop, QVariantMap { { kRoot, QVariant::fromValue(root) } } },
    };
    return PropertyList::toData(archive, PropertyList::Format::Binary);
}

std::optional<KeyCombo> ShortcutArchive::decode(const QByteArray& data)
{
    const auto value = PropertyList::fromData(data);
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap archive = value->toMap();
    if (archive.value(kArchiver).toString() != kKeyedArchiver)
        return std::nullopt;
    if (archive.value(kObjects).typeId() != QMetaType::QVariantList
        || archive.value(kTop).typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantList objects = archive.value(kObjects).toList();
    const QVariant rootRef = archive.value(kTop).toMap().value(kRoot);
    if (!isUid(rootRef))
        return std::nullopt;
    const QVariant root = resolve(objects, rootRef);
    if (root.typeId() != QMetaType::QVariantMap)
        return std::nullopt; // "$null": the cleared shortcut
    const QVariantMap object = root.toMap();
    const auto keyCode = integerEntry(objects, object, kKeyCode);
    const auto flags = integerEntry(objects, object, kModifierFlags);
    if (!keyCode || !flags)
        return std::nullopt;
    const auto keySym = integerEntry(objects, object, kKeySym);
    const quint32 sym = keySym && *keySym > 0 && *keySym <= 0x1fffffff ? quint32(*keySym) : 0;
    return KeyCombo { *keyCode < 0 ? -1 : *keyCode, quint64(*flags) & ModifierFlag::ShortcutMask,
        sym };
}
