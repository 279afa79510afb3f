#include "items/MenuItemArray.h"

#include "foundation/AtomicFileWriter.h"
#include "foundation/Log.h"
#include "foundation/NotFound.h"
#include "foundation/PropertyList.h"
#include "foundation/StoredNames.h"
#include "items/CollectionMenuItem.h"
#include "items/CoreMenuItem.h"
#include "items/RecordLimits.h"
#include "items/RunningAppMenuItem.h"
#include "platform/Preferences.h"
#include "settings/AppSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <sys/stat.h>

namespace {

constexpr qint64 kSettledNs = 100'000'000;

} // namespace

QString MenuItemArray::standardFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder + QStringLiteral("/menuItems.plist");
}

MenuItemArray::MenuItemArray()
    : MenuItemArray(standardFilePath())
{ }

MenuItemArray::MenuItemArray(const QString& filePath)
    : m_filePath(filePath)
{
    if (!m_filePath.isEmpty())
        QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    refresh();
}

std::optional<QVariantList> MenuItemArray::readListFile(const FileStamp& stamp)
{
    // The records last read are kept while their file is unchanged: every showing of the ring
    // reads the list, and parsing it again would cost more than the rest of the showing.
    struct Kept
    {
        QString path;
        FileStamp stamp;
        QVariantList records;
    };
    // One copy serves all arrays in the process, so the path is compared as well as the stamp.
    static Kept kept;

    // Cleared at each read, so that persist() writes again once the unreadable file has been
    // mended or taken away.
    m_unreadableFileKept = false;
    if (m_filePath.isEmpty() || !QFileInfo::exists(m_filePath))
        return std::nullopt;
    if (stamp.exists && kept.stamp == stamp && kept.path == m_filePath)
        return kept.records;
    QString error;
    const std::optional<QVariant> contents = PropertyList::readFile(m_filePath, &error);
    if (contents && contents->typeId() == QMetaType::QVariantList) {
        // File times advance in clock ticks: a file changed just now could be changed again
        // within the same tick, at the same size, and look unchanged. Such a read is not kept.
        const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
        QVariantList records = contents->toList();
        // A file changed 40 ms ago is parsed again next time; one changed 250 ms ago is past the
        // 100 ms limit and kept. A change time ahead of the clock gives a negative age, which is
        // not kept either.
        if (stamp.exists && nowNs - stamp.changedNs > kSettledNs)
            kept = { m_filePath, stamp, records };
        return records;
    }
    // A user's ring must not be lost to one bad byte: keep the file for them to recover.
    ORVEX_WARN() << "item list" << m_filePath << "is not a list of items:"
                 << (error.isEmpty() ? QStringLiteral("wrong root type") : error);
    if (PropertyList::moveAside(m_filePath).isEmpty()) {
        ORVEX_WARN() << "keeping" << m_filePath << "and not writing over it";
        m_unreadableFileKept = true;
    }
    return std::nullopt;
}

namespace {
MenuItemArray::StampSource stampSource = nullptr;
} // namespace

void MenuItemArray::setStampSourceForTesting(StampSource source)
{
    stampSource = source;
}

MenuItemArray::FileStamp MenuItemArray::fileStamp() const
{
    if (stampSource && !m_filePath.isEmpty())
        return stampSource(m_filePath);
    struct stat info = {};
    if (m_filePath.isEmpty() || ::stat(QFile::encodeName(m_filePath).constData(), &info) != 0)
        return {};
    // Replacing the file by renaming another over it shows in the inode even when the size is
    // equal. The change time is joined into one number: 2 s and 5 ns give 2000000005.
    return { true, quint64(info.st_ino), qint64(info.st_size),
        qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec };
}

bool MenuItemArray::fileUnchangedSinceRefresh() const
{
    // A missing file has the default stamp, so a file that was absent then and is absent now
    // counts as unchanged.
    return fileStamp() == m_refreshStamp;
}

bool MenuItemArray::refresh()
{
    // Taken before reading: a change while reading counts as a change.
    m_refreshStamp = fileStamp();
    bool mustSave = false;
    std::optional<QVariantList> records = readListFile(m_refreshStamp);
    if (!records) {
        mustSave = true;
        const QVariant legacy = Preferences::instance()->value(QStringLiteral("menuItems"));
        if (legacy.typeId() == QMetaType::QVariantList)
            records = legacy.toList();
    }

    const bool showFileManager = AppSettings::sharedInstance().showFileManager();
    bool dropped = false;
    if (records) {
        m_menuItems.clear();
        m_hidden.clear();
        bool fileManagerSeen = false;
        qsizetype oversized = 0;
        for (const QVariant& record : std::as_const(*records)) {
            // Not a record at all: nothing to keep.
            if (record.typeId() != QMetaType::QVariantMap) {
                dropped = true;
                continue;
            }
            if (!RecordLimits::fits(record.toMap())) {
                ++oversized;
                appendOrHide(nullptr, record.toMap());
                continue;
            }
            MenuItemPtr item = MenuItem::withDictionaryRepresentation(record.toMap());
            // A bookmark made afresh should reach the file, or the file is looked for again.
            if (item && item->renewedWhileReading())
                dropped = true;
            if (item && CoreMenuItem::isFileManager(*item)) {
                fileManagerSeen = true;
                if (!showFileManager) {
                    dropped = true;
                    continue;
                }
            }
            appendOrHide(std::move(item), record.toMap());
        }
        if (oversized > 0)
            ORVEX_WARN() << oversized << "records of" << m_filePath
                         << "hold more than an item may: kept in the file, not shown";
        auto fileManager = std::make_shared<CoreMenuItem>(StoredNames::kFileManagerRole);
        if (!fileManagerSeen && showFileManager && fileManager->isAvailable())
            m_menuItems.prepend(std::move(fileManager));
    }

    // A list whose records are all away (a disk not mounted) is still the user's list.
    if (m_menuItems.isEmpty() && m_hidden.isEmpty()) {
        const QStringList seed { StoredNames::kFileManagerRole, QStringLiteral("Launchpad"),
            QStringLiteral("App Store"), QStringLiteral("iTunes"), QStringLiteral("Safari"),
            QStringLiteral("Mail") };
        for (const QString& name : seed) {
            if (name == StoredNames::kFileManagerRole && !showFileManager)
                continue;
            auto item = std::make_shared<CoreMenuItem>(name);
            const QVariantMap record = item->dictionaryRepresentation().value();
            appendOrHide(std::move(item), record);
        }
    }

    if (mustSave)
        persist();
    m_lastRefreshTookEverything = !dropped;
    return !dropped;
}

void MenuItemArray::appendOrHide(MenuItemPtr item, const QVariantMap& record)
{
    // For records A, x, B with x unavailable, x is tied to A. One read before any shown item is
    // tied to null, which places it first.
    if (item && item->isAvailable())
        m_menuItems.append(std::move(item));
    else
        m_hidden.append(m_menuItems.isEmpty() ? nullptr : m_menuItems.last().get(), record);
}

void MenuItemArray::persist()
{
    if (m_filePath.isEmpty())
        return;
    if (m_unreadableFileKept) {
        ORVEX_WARN() << "not writing over the unreadable" << m_filePath;
        return;
    }
    // Running applications may stand in the list but give no record, so they are left out of the
    // file.
    const QVariantList records
        = m_hidden.merged(m_menuItems, [](const MenuItem& item) -> std::optional<QVariantMap> {
              if (dynamic_cast<const RunningAppMenuItem*>(&item))
                  return std::nullopt;
              return item.dictionaryRepresentation();
          });
    if (!AtomicFileWriter::write(
            m_filePath, PropertyList::toData(records), QStringLiteral("the item list")))
        return;
    // The file now holds this list: only a change by someone else makes it differ.
    m_refreshStamp = fileStamp();
}

bool MenuItemArray::dissolveCollection(quint64 index)
{
    const MenuItemPtr held = objectAtIndex(qint64(index));
    const auto* collection = dynamic_cast<const CollectionMenuItem*>(held.get());
    if (!collection)
        return false;
    const MenuItem* before = index > 0 ? m_menuItems.at(qsizetype(index) - 1).get() : nullptr;
    const QList<MenuItemPtr> members = collection->subitems();
    for (auto member = members.crbegin(); member != members.crend(); ++member)
        insertObject(*member, index);
    for (const auto& [after, record] : collection->hiddenMembers())
        m_hidden.append(after ? after : before, record);
    // What followed the collection in the file now follows its last member.
    removeObjectAtIndex(index + quint64(members.size()));
    return true;
}

quint64 MenuItemArray::indexOfObject(const MenuItem* item) const
{
    for (qsizetype i = 0; i < m_menuItems.size(); ++i) {
        if (m_menuItems.at(i).get() == item)
            return quint64(i);
    }
    return quint64(kNotFound);
}

MenuItemPtr MenuItemArray::objectAtIndex(qint64 index) const
{
    if (index < 0 || index >= m_menuItems.size())
        return {};
    return m_menuItems.at(index);
}

void MenuItemArray::addObject(MenuItemPtr item)
{
    if (item)
        m_menuItems.append(std::move(item));
}

void MenuItemArray::insertObject(MenuItemPtr item, quint64 index)
{
    if (item && index <= quint64(m_menuItems.size()))
        m_menuItems.insert(qsizetype(index), std::move(item));
}

void MenuItemArray::removeObject(const MenuItem* item)
{
    // Going backwards keeps the positions still to be visited valid if the same object stands in
    // the list twice. The first removal may destroy the item, so after it the pointer is only
    // compared.
    for (qsizetype i = m_menuItems.size() - 1; i >= 0; --i) {
        if (m_menuItems.at(i).get() == item)
            removeObjectAtIndex(quint64(i));
    }
}

void MenuItemArray::removeObjectAtIndex(quint64 index)
{
    if (index >= quint64(m_menuItems.size()))
        return;
    const qsizetype i = qsizetype(index);
    // Must come before removeAt(), while the item and its neighbour are still at these positions.
    // With A, B and a hidden y after B, removing B ties y to A; without an item before B, y would
    // become first.
    m_hidden.itemLeaving(m_menuItems.at(i).get(), i > 0 ? m_menuItems.at(i - 1).get() : nullptr);
    m_menuItems.removeAt(i);
}

void MenuItemArray::removeObjectsAtIndexes(const std::set<quint64>& indexes)
{
    // Highest first, because each removal shifts the later items down: for 1 and 3, removing 1
    // first would make 3 mean the item that stood at 4.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
        removeObjectAtIndex(*it);
}
