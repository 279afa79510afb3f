#pragma once

#include <QByteArray>
#include <QString>

// The one way a user's file is written: beside the file, unbuffered, synced and checked, then
// renamed over it. On any error the temporary file is removed and the old file stays as it
// was, byte for byte. A failure is logged once per file; the next success says so.
//
// A symbolic link in place of the file is followed and its target written. A dangling link
// counts as a missing file: its target is created when its folder exists, otherwise the link
// itself is replaced by the file, and the log says which.
class AtomicFileWriter
{
public:
    // what names the file in the log: "preferences", "the item list", ...
    static bool write(const QString& path, const QByteArray& bytes, const QString& what,
        QString* error = nullptr);

    // A file-size limit must fail the write, not end the process without a word.
    static void ignoreFileSizeSignal();
};
