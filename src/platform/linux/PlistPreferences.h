#pragma once

#include "platform/Preferences.h"

#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>
#include <QVariantMap>

// The preferences domain as an XML property-list file, written through atomically on every
// change. Changes another process makes to the file are read back and announced per key.
// A file that does not parse is moved aside, never overwritten; when the file cannot be
// written the values live on in memory.
class PlistPreferences : public Preferences
{
    Q_OBJECT
public:
    // $XDG_CONFIG_HOME/<application name>/preferences.plist
    static QString defaultPath();

    explicit PlistPreferences(const QString& path = defaultPath(), QObject* parent = nullptr);

    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void removeValue(const QString& key) override;
    bool synchronize() override;

    QString path() const { return m_path; }

private:
    // Takes in what another process wrote since we last looked, announcing changed keys.
    void absorbDiskChanges();
    // Moves an unparseable file aside, unless another process may still be writing it.
    void handleUnparseable(const QByteArray& bytes);
    // Moves the file aside; when that fails (false) the file is never written over.
    bool moveAsideUnreadable(const QByteArray& bytes);
    bool write();
    void watch();
    void reloadSoon();

    QString m_path;
    QVariantMap m_values;
    // The file's bytes as we last read or wrote them; anything else is someone else's change.
    QByteArray m_diskBytes;
    bool m_diskBytesKnown = false;
    // Those bytes are a file we could neither read nor move aside: never written over.
    bool m_diskBytesKept = false;
    // Keys changed here and not yet on disk: they win over what the file says.
    QSet<QString> m_unsaved;
    // Unparseable bytes seen once; they are moved aside if they are still there later.
    QByteArray m_suspectBytes;
    bool m_waitingForWriter = false;
    bool m_unreadable = false;
    // A FIFO, device or oversized file that could not be moved aside, already reported.
    bool m_refusedFileKept = false;
    QFileSystemWatcher m_watcher;
    QTimer m_reloadTimer;
};
