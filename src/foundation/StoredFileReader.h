#pragma once

#include <QByteArray>
#include <QString>

// The one way a stored file (preferences, item list, images, files the user bookmarked) is
// read: only a regular file, checked before and after a non-blocking open, and only up to a
// size cap. A FIFO, a device, a link to /dev/zero or a file past the cap is refused at once
// instead of blocking or filling memory. Resource paths (":/...") are read as they are.
class StoredFileReader
{
public:
    static constexpr qint64 kItemListCap = 64 * 1024 * 1024;
    static constexpr qint64 kPreferencesCap = 16 * 1024 * 1024;
    static constexpr qint64 kImageCap = 16 * 1024 * 1024;

    enum class State {
        Missing, // nothing there, a dangling link included
        Read,
        Refused, // a FIFO, device or socket, or larger than the cap: "not readable"
        Failed, // a folder, or a file that could not be opened or read (permissions, I/O)
    };

    struct Result
    {
        State state = State::Missing;
        QByteArray bytes;
        QString error; // why, for Refused and Failed
    };

    static Result read(const QString& path, qint64 cap);
};
