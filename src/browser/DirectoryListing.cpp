/*
 * Reads a folder on a detached thread and brings the sorted entries back to the main thread in
 * batches. start() raises a generation counter shared with the worker, which compares it with its
 * own number while reading, before sorting and before each post; deliver() compares once more on
 * arrival. A newer start or the destructor thereby silences an old listing at whichever step it
 * has reached.
 */
#include "browser/DirectoryListing.h"

#include "browser/DirectorySource.h"

#include <QCollator>
#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <thread>

DirectoryListing::DirectoryListing(std::shared_ptr<const DirectorySource> source, QObject* parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_generation(std::make_shared<std::atomic<quint64>>(0))
{ }

DirectoryListing::~DirectoryListing()
{
    // Workers share ownership of the counter, so they can still read it after this object is gone.
    ++*m_generation;
}

void DirectoryListing::sort(DirectoryEntries& entries)
{
    // The C locale compares code points and ignores numbers; sort as English then.
    const QLocale locale
        = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(
        entries.begin(), entries.end(), [&](const DirectoryEntry& a, const DirectoryEntry& b) {
            // Packages are not entered on click, so they sort among the files.
            if (a.entersOnClick() != b.entersOnClick())
                return a.entersOnClick();
            return collator.compare(a.name, b.name) < 0;
        });
}

void DirectoryListing::start(const QString& folder)
{
    const quint64 generation = ++*m_generation;
    m_busy = true;
    QPointer<DirectoryListing> self(this);
    // Detached: a read stuck in a hung mount must neither block the browser nor the exit.
    std::thread([source = m_source, current = m_generation, generation, folder, self] {
        DirectoryEntries entries;
        const QString error = source->read(folder, [&](const DirectoryEntry& entry) {
            entries.append(entry);
            return current->load() == generation;
        });
        if (current->load() != generation)
            return;
        sort(entries);
        const auto post = [&](DirectoryEntries batch, bool last) {
            QCoreApplication* app = QCoreApplication::instance();
            if (!app || current->load() != generation)
                return;
            // Posted to the application because this object may be gone by now; self is tested
            // only on the main thread, where the listing lives.
            QMetaObject::invokeMethod(
                app,
                [self, generation, batch = std::move(batch), last, error] {
                    if (self)
                        self->deliver(generation, batch, last, error);
                },
                Qt::QueuedConnection);
        };
        // 3000 entries go out as 48, 2000 and 952. An empty folder still posts one empty batch
        // marked last, without which finished would not be emitted.
        qsizetype from = 0;
        qsizetype size = kFirstBatch;
        do {
            const bool last = from + size >= entries.size();
            post(entries.mid(from, size), last);
            from += size;
            size = kBatch;
        } while (from < entries.size());
    }).detach();
}

void DirectoryListing::deliver(
    quint64 generation, const DirectoryEntries& entries, bool last, const QString& error)
{
    if (generation != m_generation->load())
        return;
    if (!entries.isEmpty())
        Q_EMIT entriesArrived(entries);
    if (last) {
        // Cleared before the signal, so a receiver sees an idle listing and may start the next
        // one.
        m_busy = false;
        Q_EMIT finished(error);
    }
}
