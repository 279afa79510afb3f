#pragma once

#include "foundation/FileDescriptor.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <optional>

// The other end of a UnixStreamServer, for a short exchange made while the caller waits:
// every call returns by the deadline it is given, whatever the server does.
class UnixStreamClient
{
public:
    // Fails at once, without waiting, when nothing listens at path or its queue is full.
    bool connectTo(const QString& path);
    // Connected, and the server has not closed its end.
    bool isConnected() const;
    bool write(const QByteArray& bytes, QDeadlineTimer deadline);
    // The next line without its '\n'; nothing when the server closes first or time is up.
    std::optional<QByteArray> readLine(QDeadlineTimer deadline);
    void close() { m_fd.reset(); }

    // Why the last call failed.
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& error);
    bool failWithErrno();
    // Until fd is ready for events or the deadline passes.
    bool waitFor(short events, QDeadlineTimer deadline);

    FileDescriptor m_fd;
    QByteArray m_input;
    QString m_error;
};
