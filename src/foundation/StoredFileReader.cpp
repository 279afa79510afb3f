/*
 * Loads a whole file into memory under a size limit and reports the outcome as a state with an
 * error text. Paths beginning with ':' go through QFile, the rest through POSIX calls. On the
 * POSIX path the same refusal test runs twice, first on the name and then on the opened
 * descriptor, and the read loop enforces the cap once more on the bytes that really arrive.
 */
#include "foundation/StoredFileReader.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns one file descriptor and closes it on every return path. Copying is disabled because two
// owners would close the same number twice.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

QString errnoText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

using Result = StoredFileReader::Result;
using State = StoredFileReader::State;

Result tooLarge(qint64 cap)
{
    return { State::Refused, {}, QStringLiteral("larger than %1 MB").arg(cap / (1024 * 1024)) };
}

// Returns the result to report when the file must not be read, or nothing when reading may go on.
// A size equal to the cap is accepted.
std::optional<Result> refusal(const struct stat& info, qint64 cap)
{
    // A folder cannot hang a reader and may hold what the user put there: not ours to move.
    if (S_ISDIR(info.st_mode))
        return Result { State::Failed, {}, QStringLiteral("is a folder") };
    if (!S_ISREG(info.st_mode))
        return Result { State::Refused, {}, QStringLiteral("not a regular file") };
    if (info.st_size > cap)
        return tooLarge(cap);
    return std::nullopt;
}

Result readResource(const QString& path, qint64 cap)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return { State::Failed, {}, file.errorString() };
    if (file.size() > cap)
        return tooLarge(cap);
    return { State::Read, file.readAll(), {} };
}

} // namespace

StoredFileReader::Result StoredFileReader::read(const QString& path, qint64 cap)
{
    if (path.startsWith(u':'))
        return readResource(path, cap);
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0) {
        // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either:
        // Missing, not Failed.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return { State::Failed, {}, errnoText(errno) };
    }
    if (auto refused = refusal(info, cap))
        return *refused;
    // Non-blocking: whatever replaced the file since the look above must not hang the open.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // The file can vanish between stat and open, which still counts as Missing.
    if (fd.get() < 0)
        return { errno == ENOENT ? State::Missing : State::Failed, {}, errnoText(errno) };
    // Overwrites info with the facts of the file actually opened; the size used below comes from
    // here.
    if (::fstat(fd.get(), &info) != 0)
        return { State::Failed, {}, errnoText(errno) };
    if (auto refused = refusal(info, cap))
        return *refused;

    // The file may grow while being read: read at most one byte past the cap to notice.
    QByteArray bytes;
    // The spare byte lets end of file show without growing: a 10-byte file gets 11 bytes, the
    // first read can fill 10 and the next returns 0.
    bytes.resize(qsizetype(std::min<qint64>(info.st_size, cap)) + 1);
    qint64 filled = 0;
    for (;;) {
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return { State::Failed, {}, errnoText(errno) };
        }
        if (got == 0)
            break;
        filled += got;
        if (filled > cap)
            return tooLarge(cap);
        // Here filled is at most cap, so the new size is always larger. Without free room the next
        // read would ask for 0 bytes, return 0 and look like end of file.
        if (filled == bytes.size())
            bytes.resize(std::min<qint64>(cap + 1, bytes.size() * 2 + 4096));
    }
    bytes.truncate(qsizetype(filled));
    return { State::Read, bytes, {} };
}
