#pragma once

#include "browser/DirectoryEntry.h"

#include <QObject>

#include <atomic>
#include <memory>

class DirectorySource;

// Lists one folder at a time off the main thread. The entries arrive sorted (folders first,
// then by name as people sort them, numbers by value) in batches: the first kFirstBatch at
// once, so the first screenful shows while the rest is handed over. Reading is never waited
// for: a folder on a hung mount just never finishes, and starting another listing or
// destroying this one abandons it.
class DirectoryListing : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFirstBatch = 48;
    static constexpr int kBatch = 2000;

    explicit DirectoryListing(
        std::shared_ptr<const DirectorySource> source, QObject* parent = nullptr);
    ~DirectoryListing() override;

    void start(const QString& folder);
    bool isBusy() const { return m_busy; }

    // The order entries are shown in.
    static void sort(DirectoryEntries& entries);

Q_SIGNALS:
    void entriesArrived(const DirectoryEntries& entries);
    // Empty error: the whole folder was listed.
    void finished(const QString& error);

private:
    void deliver(
        quint64 generation, const DirectoryEntries& entries, bool last, const QString& error);

    std::shared_ptr<const DirectorySource> m_source;
    std::shared_ptr<std::atomic<quint64>> m_generation;
    bool m_busy = false;
};
