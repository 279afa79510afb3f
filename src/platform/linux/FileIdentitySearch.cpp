#include "platform/linux/FileIdentitySearch.h"

#include "foundation/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <deque>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

struct DirCloser
{
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

qint64 changedNs(const QString& folder)
{
    struct stat info = {};
    if (::stat(FileNames::encode(folder).constData(), &info) != 0)
        return -1;
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

class Search
{
public:
    explicit Search(const FileIdentity& identity)
        : m_identity(identity)
    { }

    // Breadth first below root, leaving out the folder skip (searched already).
    std::optional<QString> below(const QString& root, const QString& skip)
    {
        std::deque<std::pair<QString, int>> folders { { root, 0 } };
        while (!folders.empty() && m_budget > 0) {
            const auto [folder, depth] = folders.front();
            folders.pop_front();
            DirHandle dir(::opendir(FileNames::encode(folder).constData()));
            if (!dir)
                continue;
            while (const dirent* entry = ::readdir(dir.get())) {
                if (--m_budget <= 0)
                    return std::nullopt;
                const QString name = FileNames::decode(entry->d_name);
                if (name == QLatin1String(".") || name == QLatin1String(".."))
                    continue;
                const QString path = folder + QLatin1Char('/') + name;
                if (qint64(entry->d_ino) == m_identity.inode && isTheFile(path))
                    return path;
                if (depth + 1 < FileIdentitySearch::kDepth && !name.startsWith(QLatin1Char('.'))
                    && path != skip && isFolderToEnter(entry, path))
                    folders.emplace_back(path, depth + 1);
            }
        }
        return std::nullopt;
    }

    bool onDevice(const QString& path) const
    {
        const auto identity = FileIdentity::of(path);
        return identity && identity->device == m_identity.device;
    }

private:
    bool isTheFile(const QString& path) const
    {
        const auto identity = FileIdentity::of(path);
        return identity && identity->isSameFileAs(m_identity);
    }

    // Real folders on the same device only: no symbolic links, no other mounts.
    bool isFolderToEnter(const dirent* entry, const QString& path) const
    {
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
            return false;
        struct stat info = {};
        return ::lstat(FileNames::encode(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
            && qint64(info.st_dev) == m_identity.device;
    }

    FileIdentity m_identity;
    int m_budget = FileIdentitySearch::kEntryBudget;
};

} // namespace

std::optional<QString> FileIdentitySearch::find(
    const QString& lostPath, const FileIdentity& identity)
{
    QString folder = QFileInfo(QDir::cleanPath(lostPath)).absolutePath();
    // If /a/b/c/file is lost and /a/b is gone too, the search starts at /a. The root is its own
    // parent, which ends the climb.
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            return std::nullopt;
        folder = parent;
    }
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(lostPath)
                            .arg(identity.device)
                            .arg(identity.inode)
                            .arg(identity.birthNs);
    const auto miss = m_misses.constFind(key);
    if (miss != m_misses.constEnd() && miss->folder == folder
        && miss->changedNs == changedNs(folder))
        return std::nullopt;
    Search search(identity);
    // The folder left standing is on another device when the file's volume is not mounted.
    if (!search.onDevice(folder))
        return std::nullopt;
    // The time is taken before the search, so a change made during it outdates the remembered
    // miss.
    const Miss startedIn { folder, changedNs(folder) };
    const QString home = QDir::cleanPath(QDir::homePath());
    // The added slash keeps /home/ab from counting as inside /home/a.
    const bool inHome = folder == home || folder.startsWith(home + QLatin1Char('/'));
    QString searched;
    for (int level = 0; level <= kLevelsUp; ++level) {
        if (auto found = search.below(folder, searched)) {
            m_misses.remove(key);
            return found;
        }
        const QString parent = QFileInfo(folder).absolutePath();
        // A search that began inside the home folder does not climb above it, and no search climbs
        // onto another device.
        if (parent == folder || (inHome && folder == home) || !search.onDevice(parent))
            break;
        // The next round starts one level higher and skips this folder, so the budget is not spent
        // on it twice.
        searched = folder;
        folder = parent;
    }
    // Emptying the table keeps it bounded and costs only repeated searches.
    if (m_misses.size() >= 1000)
        m_misses.clear();
    m_misses.insert(key, startedIn);
    return std::nullopt;
}
