#pragma once

#include "foundation/FileDescriptor.h"

#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;
class UnixStreamConnection;

// Listens on a Unix-domain stream socket for other processes of this user. The socket file is
// made 0600 in a private directory and moved to its path only once it listens, so nobody else
// can reach it even for a moment; a peer that runs as another user all the same (root, which
// file modes do not stop) is closed unserved. The file goes when the server closes.
class UnixStreamServer : public QObject
{
    Q_OBJECT
public:
    explicit UnixStreamServer(QObject* parent = nullptr);
    ~UnixStreamServer() override;

    // Takes path over from whatever socket file is there, which a dead server may have left:
    // call it only while path is this process's (under a lock). False, with errorString(),
    // when it cannot listen.
    bool listen(const QString& path);
    void close();
    bool isListening() const { return m_fd.isValid(); }
    QString errorString() const { return m_error; }

    // The next waiting connection of this user, or null once none waits.
    std::unique_ptr<UnixStreamConnection> nextPendingConnection();

Q_SIGNALS:
    void newConnection();
    // A peer of another user was closed unserved.
    void foreignPeerRefused(uint uid);

private:
    bool fail(const QString& what, int error);
    void pauseAccepting();

    FileDescriptor m_fd;
    QSocketNotifier* m_notifier = nullptr;
    QString m_path;
    QString m_error;
};
