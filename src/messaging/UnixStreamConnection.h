#pragma once

#include "foundation/FileDescriptor.h"

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

// One accepted Unix-domain stream connection, served from the event loop: what arrives is
// buffered for reading by lines, what is written goes out as the peer takes it.
class UnixStreamConnection : public QObject
{
    Q_OBJECT
public:
    // Takes over a connected, non-blocking socket; peerProcessId is the process at its other
    // end as the kernel told it when it connected (0 when unknown).
    explicit UnixStreamConnection(
        FileDescriptor socket, qint64 peerProcessId = 0, QObject* parent = nullptr);
    ~UnixStreamConnection() override;

    bool isOpen() const { return m_fd.isValid(); }
    qint64 peerProcessId() const { return m_peerProcessId; }
    qsizetype bytesAvailable() const { return m_input.size(); }
    bool canReadLine() const;
    // The next line with its '\n', or empty when no full line has arrived.
    QByteArray readLine();

    void write(const QByteArray& bytes);
    // Closes once everything written has gone out.
    void disconnectFromPeer();
    // Closes at once; what was not sent yet is lost.
    void abort();

Q_SIGNALS:
    void readyRead();
    // Closed, by either side.
    void disconnected();

private:
    void readAvailable();
    void writePending();
    void closeNow();

    FileDescriptor m_fd;
    qint64 m_peerProcessId;
    QSocketNotifier* m_readNotifier;
    QSocketNotifier* m_writeNotifier;
    QByteArray m_input;
    // No '\n' in m_input before here: a long line is not searched again for every piece.
    mutable qsizetype m_searched = 0;
    QByteArray m_output;
    bool m_closing = false;
};
