/*
 * Saves a byte array so that a reader of the path finds either the old contents or the complete
 * new ones. A save first makes the path absolute and follows symbolic links to the real target,
 * then writes a temporary file in the target's folder, syncs and closes it, and renames it over
 * the target. A guard object owns the descriptor and the temporary name, so each early return
 * cleans up by itself. A process-wide set of failed paths, guarded by a mutex, keeps repeated
 * failures from filling the log.
 */
#include "foundation/AtomicFileWriter.h"

#include "foundation/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bounds the link walk, so that links pointing at each other cannot loop forever.
constexpr int kMaxLinkDepth = 40;

QString errnoText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

// Closes the descriptor and removes the temporary file unless it was renamed into place.
class TemporaryFile
{
public:
    // Takes ownership of both: the descriptor is closed and the path unlinked on destruction.
    TemporaryFile(int fd, QByteArray path)
        : m_fd(fd)
        , m_path(std::move(path))
    { }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
    }
    // A copy would close the same descriptor and unlink the same name twice.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return m_fd; }
    const QByteArray& path() const { return m_path; }
    int close()
    {
        // The member becomes -1 before the call, so the destructor does not close the number
        // again, even when this close fails.
        const int result = ::close(std::exchange(m_fd, -1));
        return result;
    }
    void release() { m_path.clear(); }

private:
    int m_fd;
    QByteArray m_path;
};

struct Target
{
    QByteArray path;
    QString note; // what the log should say about a link, if anything
};

// Follows links to the file to write. A dangling link gives its target when that folder
// exists, else the link itself, which the rename then replaces.
Target resolveTarget(const QByteArray& path)
{
    QByteArray current = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat info = {};
        // lstat looks at the link itself, where stat would follow it. A missing file or a non-link
        // ends the walk.
        if (::lstat(current.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        char buffer[4096];
        const ssize_t length = ::readlink(current.constData(), buffer, sizeof buffer - 1);
        if (length <= 0)
            break;
        QByteArray next(buffer, length);
        // Relative link text counts from the link's own folder: /home/u/a pointing to b/c gives
        // /home/u/b/c.
        if (!next.startsWith('/'))
            next = QFile::encodeName(QFileInfo(QFile::decodeName(current)).absolutePath()) + '/'
                + next;
        current = next;
    }
    if (current == path)
        return { path, {} };
    struct stat info = {};
    if (::stat(path.constData(), &info) == 0)
        return { current, {} }; // a link to an existing file: write through it, quietly
    const QString target = QFile::decodeName(current);
    const QString folder = QFileInfo(target).absolutePath();
    if (QFileInfo(folder).isDir() && ::lstat(current.constData(), &info) != 0) {
        return { current,
            QStringLiteral("is a dangling link: creating its target %1").arg(target) };
    }
    return { path, QStringLiteral("is a dangling link to %1: replacing the link").arg(target) };
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A write may take only part of the data: 10 of 25 bytes leaves 15 for the next round. An
        // interrupted call is repeated.
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Answers an empty string on success, else why it failed; the old file is untouched then.
QString writeReplacing(const QByteArray& target, const QByteArray& bytes)
{
    // The temporary file shares the target's folder because rename cannot cross file systems.
    const QByteArray folder
        = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
    if (!QDir().mkpath(QFile::decodeName(folder)))
        return QStringLiteral("cannot create the folder");
    const QByteArray base = QFile::encodeName(QFileInfo(QFile::decodeName(target)).fileName());
    struct stat old = {};
    const bool hadFile = ::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);

    int fd = -1;
    QByteArray temporary;
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        temporary = folder + "/." + base + '.'
            + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".new";
        // 0666 as the umask allows, like any new file; an existing file's mode is kept below.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name collision is worth another random name; other errors end the attempt at
        // once.
        if (fd < 0 && errno != EEXIST)
            return errnoText(errno);
    }
    if (fd < 0)
        return errnoText(EEXIST);
    TemporaryFile file(fd, temporary);
    if (hadFile)
        ::fchmod(file.fd(), old.st_mode & 07777);
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file. The error text is built before the guard's destructor runs, so its cleanup
    // cannot change errno.
    if (!writeAll(file.fd(), bytes) || ::fsync(file.fd()) != 0)
        return errnoText(errno);
    if (file.close() != 0)
        return errnoText(errno);
    if (::rename(file.path().constData(), target.constData()) != 0)
        return errnoText(errno);
    // The temporary name is gone after the rename, so nothing is left to unlink.
    file.release();
    return {};
}

QMutex failedMutex;
QSet<QString>& failedPaths()
{
    static QSet<QString> paths;
    return paths;
}

} // namespace

void AtomicFileWriter::ignoreFileSizeSignal()
{
    // With SIGXFSZ ignored, a write beyond the limit returns EFBIG and takes the ordinary error
    // path.
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}

bool AtomicFileWriter::write(
    const QString& path, const QByteArray& bytes, const QString& what, QString* error)
{
    static std::once_flag signalIgnored;
    std::call_once(signalIgnored, &AtomicFileWriter::ignoreFileSizeSignal);

    const QString absolute = QFileInfo(path).absoluteFilePath();
    const Target target = resolveTarget(QFile::encodeName(absolute));
    if (!target.note.isEmpty())
        ORVEX_LOG() << what << absolute << target.note;
    const QString failure = writeReplacing(target.path, bytes);

    // Locked only after the disk work, so a slow write does not hold up other threads' saves.
    QMutexLocker locker(&failedMutex);
    if (!failure.isEmpty()) {
        if (!failedPaths().contains(absolute)) {
            failedPaths().insert(absolute);
            ORVEX_WARN() << "cannot write" << what << absolute << ":" << failure
                         << "- the file on disk is left as it was";
        }
        // Set on every failure, including those the log leaves out; untouched on success.
        if (error)
            *error = failure;
        return false;
    }
    if (failedPaths().remove(absolute))
        ORVEX_LOG() << what << absolute << "written again";
    return true;
}
