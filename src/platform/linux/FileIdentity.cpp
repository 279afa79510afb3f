#include "platform/linux/FileIdentity.h"

#include "foundation/FileNames.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

std::optional<FileIdentity> FileIdentity::of(const QString& path, int* errorNumber)
{
    struct statx info = {};
    if (::statx(AT_FDCWD, FileNames::encode(path).constData(), 0, STATX_INO | STATX_BTIME, &info)
        != 0) {
        if (errorNumber)
            *errorNumber = errno;
        return std::nullopt;
    }
    FileIdentity identity;
    identity.device = qint64(makedev(info.stx_dev_major, info.stx_dev_minor));
    identity.inode = qint64(info.stx_ino);
    if (info.stx_mask & STATX_BTIME)
        identity.birthNs = qint64(info.stx_btime.tv_sec) * 1000000000 + info.stx_btime.tv_nsec;
    return identity;
}
