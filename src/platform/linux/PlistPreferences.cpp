#include "platform/linux/PlistPreferences.h"

#include "foundation/AtomicFileWriter.h"
#include "foundation/Log.h"
#include "foundation/PropertyList.h"
#include "foundation/StoredFileReader.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>

namespace {

// Writers that are not atomic touch the file several times in a row: read once it settles.
constexpr std::chrono::milliseconds kReloadDelay { 40 };
// A file that does not parse and changed this recently may still be being written.
constexpr qint64 kWriterGraceMs = 2000;
constexpr std::chrono::milliseconds kWriterRetryDelay { 250 };

using DiskState = StoredFileReader::State;

StoredFileReader::Result readDisk(const QString& path)
{
    return StoredFileReader::read(path, StoredFileReader::kPreferencesCap);
}

std::optional<QVariantMap> parseDomain(const QByteArray& bytes)
{
    const auto value = PropertyList::fromData(bytes);
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value->toMap();
}

} // namespace

QString PlistPreferences::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/preferences.plist");
}

PlistPreferences::PlistPreferences(const QString& path, QObject* parent)
    : Preferences(parent)
    , m_path(QFileInfo(path).absoluteFilePath())
{
    m_reloadTimer.setSingleShot(true);
    connect(&m_reloadTimer, &QTimer::timeout, this, [this] {
        absorbDiskChanges();
        if (!m_unsaved.isEmpty())
            write();
        watch();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &PlistPreferences::reloadSoon);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &PlistPreferences::reloadSoon);

    absorbDiskChanges();
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        ORVEX_WARN() << "cannot create the preferences folder for" << m_path
                     << "- settings are kept in memory only";
    watch();
}

QVariant PlistPreferences::value(const QString& key) const
{
    return m_values.value(key);
}

void PlistPreferences::setValue(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        removeValue(key);
        return;
    }
    // Store the value as it reads back from the file, so readers never see two forms of it.
    const QByteArray encoded = PropertyList::toData(value);
    const auto normalised = encoded.isEmpty() ? std::nullopt : PropertyList::fromData(encoded);
    if (!normalised) {
        ORVEX_WARN() << "preferences: value for" << key
                     << "is not a property-list value:" << value.typeName();
        return;
    }
    absorbDiskChanges();
    m_values.insert(key, *normalised);
    m_unsaved.insert(key);
    write();
    Q_EMIT valueChanged(key);
}

void PlistPreferences::removeValue(const QString& key)
{
    absorbDiskChanges();
    if (m_values.remove(key) == 0)
        return;
    m_unsaved.insert(key);
    write();
    Q_EMIT valueChanged(key);
}

bool PlistPreferences::synchronize()
{
    absorbDiskChanges();
    return write();
}

void PlistPreferences::reloadSoon()
{
    if (!m_waitingForWriter)
        m_reloadTimer.start(kReloadDelay);
}

void PlistPreferences::absorbDiskChanges()
{
    const StoredFileReader::Result disk = readDisk(m_path);
    if (disk.state == DiskState::Refused) {
        // A FIFO, a device or a huge file: not readable, so it goes aside like a broken one.
        if (m_refusedFileKept)
            return;
        ORVEX_WARN() << "preferences file" << m_path << "is not readable:" << disk.error;
        m_refusedFileKept = !moveAsideUnreadable(disk.bytes);
        return;
    }
    if (disk.state == DiskState::Failed) {
        // Keep the file as it is, unwritten: it may hold values we cannot see.
        if (!m_unreadable)
            ORVEX_WARN() << "cannot read preferences" << m_path << ":" << disk.error
                         << "- settings are kept in memory only";
        m_unreadable = true;
        return;
    }
    m_unreadable = false;
    m_refusedFileKept = false;
    if (m_diskBytesKnown && disk.bytes == m_diskBytes)
        return;

    QVariantMap fresh;
    if (disk.state == DiskState::Read) {
        const auto parsed = parseDomain(disk.bytes);
        if (!parsed) {
            handleUnparseable(disk.bytes);
            return;
        }
        fresh = *parsed;
    }
    m_waitingForWriter = false;
    m_suspectBytes.clear();
    const bool firstLook = !m_diskBytesKnown;
    m_diskBytes = disk.bytes;
    m_diskBytesKnown = true;
    m_diskBytesKept = false;
    if (disk.state == DiskState::Missing && firstLook)
        return; // nothing written yet: what we hold stands

    for (const QString& key : std::as_const(m_unsaved)) {
        if (m_values.contains(key))
            fresh.insert(key, m_values.value(key));
        else
            fresh.remove(key);
    }
    QStringList changed;
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) {
        if (m_values.value(it.key()) != it.value())
            changed.append(it.key());
    }
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (!fresh.contains(it.key()))
            changed.append(it.key());
    }
    m_values = fresh;
    for (const QString& key : std::as_const(changed))
        Q_EMIT valueChanged(key);
}

void PlistPreferences::handleUnparseable(const QByteArray& bytes)
{
    const qint64 age = QFileInfo(m_path).lastModified().msecsTo(QDateTime::currentDateTime());
    if (bytes != m_suspectBytes && age >= 0 && age < kWriterGraceMs) {
        m_suspectBytes = bytes;
        m_waitingForWriter = true;
        m_reloadTimer.start(kWriterRetryDelay);
        return;
    }
    ORVEX_WARN() << "preferences file" << m_path << "is not a property-list dictionary";
    moveAsideUnreadable(bytes);
}

bool PlistPreferences::moveAsideUnreadable(const QByteArray& bytes)
{
    m_waitingForWriter = false;
    m_suspectBytes.clear();
    if (PropertyList::moveAside(m_path).isEmpty()) {
        // Never write over it; remember it so that we do not warn again.
        m_diskBytes = bytes;
        m_diskBytesKnown = true;
        m_diskBytesKept = true;
        return false;
    }
    m_diskBytes.clear();
    m_diskBytesKnown = true;
    m_diskBytesKept = false;
    // Everything we hold is now only in memory.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        m_unsaved.insert(it.key());
    return true;
}

bool PlistPreferences::write()
{
    if (m_waitingForWriter)
        return false; // written once the other writer is done
    if (m_unreadable)
        return false;
    if (m_diskBytesKept && QFileInfo::exists(m_path)) {
        // An unparseable file that could not be moved aside stays untouched.
        return false;
    }
    const QByteArray bytes = PropertyList::toData(m_values);
    // Logged there once, and again when a write succeeds after failing; meanwhile the values
    // live on in memory.
    if (!AtomicFileWriter::write(m_path, bytes, QStringLiteral("preferences")))
        return false;
    m_unsaved.clear();
    m_diskBytes = bytes;
    m_diskBytesKnown = true;
    m_diskBytesKept = false;
    watch();
    return true;
}

void PlistPreferences::watch()
{
    const QString dir = QFileInfo(m_path).absolutePath();
    // An atomic replace gives the file a new inode, which drops the old watch.
    if (QFileInfo::exists(m_path) && !m_watcher.files().contains(m_path))
        m_watcher.addPath(m_path);
    if (QFileInfo(dir).isDir() && !m_watcher.directories().contains(dir))
        m_watcher.addPath(dir);
}
