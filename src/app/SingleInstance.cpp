/*
 * Lets one process per key hold a lock file and listen on a local socket, and carries URLs to it
 * from later processes. claim() decides which side a process is on. A sender writes one URL per
 * line and an empty line at the end, then waits for "ok". URLs that arrive go through
 * enqueueUrl(), which keeps them until setUrlHandler() supplies a receiver.
 */
#include "app/SingleInstance.h"

#include "foundation/Log.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace {

// A line longer than this is not a URL anybody sends us; the connection is dropped.
constexpr qsizetype kMaxLineLength = 1 << 20;
// sockaddr_un holds 108 bytes, the terminating zero included.
constexpr qsizetype kMaxSocketPathLength = 107;

// Gives the common start of the lock and socket paths. Characters unfit for a file name become
// underscores, so the key :0 yields orvex-_0 in the runtime directory, or in the temporary one if
// there is none.
QString basePath(const QString& key)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QString name = key;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return dir + QStringLiteral("/orvex-") + name;
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent)
    , m_socketPath(basePath(key) + QStringLiteral(".socket"))
    , m_lock(basePath(key) + QStringLiteral(".lock"))
{
    // The lock is held for the whole run; only a dead holder makes it stale.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

// Reduces the spellings of one display to one key: ":0.1", "unix:0" and "localhost:0.0" all give
// ":0". Text of another form is returned unchanged.
QString SingleInstance::keyForDisplay(const QString& display)
{
    static const QRegularExpression form(QStringLiteral("^(.*):(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch m = form.match(display);
    if (!m.hasMatch())
        return display;
    QString host = m.captured(1);
    if (host == QLatin1String("unix") || host == QLatin1String("localhost"))
        host.clear();
    return host + u':' + m.captured(2);
}

bool SingleInstance::claim()
{
    // Does not wait. A lock held elsewhere is the normal case and is not logged; other errors are,
    // and both return false.
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError)
            ORVEX_WARN() << "cannot create the instance lock" << m_lock.fileName();
        return false;
    }
    // The limit counts bytes in the local encoding, not characters. The claim still succeeds,
    // because the lock is already held.
    if (m_socketPath.toLocal8Bit().size() > kMaxSocketPathLength) {
        ORVEX_WARN() << "the runtime directory's path is too long for a local socket:"
                     << m_socketPath << "- other orvex processes cannot hand URLs over";
        return true;
    }
    // A crashed run can leave its socket file behind, which would make listen() fail. Holding the
    // lock first ensures that no running instance loses its socket here.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server.listen(m_socketPath)) {
        ORVEX_WARN() << "cannot listen for other orvex processes on" << m_socketPath << ":"
                     << m_server.errorString();
    }
    return true;
}

bool SingleInstance::sendToRunningInstance(const QStringList& urls, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    // The running instance may still be between taking its lock and listening.
    for (;;) {
        socket.connectToServer(m_socketPath);
        // All attempts share one time budget. The minimum of 1 keeps the wait from going negative,
        // since -1 would mean waiting without limit.
        if (socket.waitForConnected(qMax(1, timeoutMs - int(clock.elapsed()))))
            break;
        if (clock.elapsed() >= timeoutMs) {
            ORVEX_WARN() << "cannot reach the running orvex:" << socket.errorString();
            return false;
        }
        socket.abort();
        QThread::msleep(50);
    }
    // Two URLs a and b travel as a, newline, b, newline, newline. A newline inside a URL becomes a
    // space, or it would split the URL in two.
    QByteArray message;
    for (const QString& url : urls)
        message += url.toUtf8().replace('\n', ' ') + '\n';
    message += '\n';
    socket.write(message);
    while (!socket.canReadLine()) {
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0 || !socket.waitForReadyRead(left)) {
            ORVEX_WARN() << "the running orvex did not confirm the URL";
            return false;
        }
    }
    return socket.readLine().trimmed() == "ok";
}

void SingleInstance::setUrlHandler(UrlHandler handler)
{
    m_handler = std::move(handler);
    // The queue is emptied before the first call, so a handler that leads back to enqueueUrl()
    // does not change the list being walked.
    const QStringList pending = std::exchange(m_pending, {});
    for (const QString& url : pending)
        enqueueUrl(url);
}

void SingleInstance::enqueueUrl(const QString& urlString)
{
    if (m_handler)
        m_handler(urlString);
    else
        m_pending.append(urlString);
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // An incomplete line stays in the socket's buffer until more data arrives.
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine().chopped(1);
                if (line.isEmpty()) {
                    // This confirms that the URLs were received and passed on, not that they were
                    // carried out.
                    socket->write("ok\n");
                    socket->disconnectFromServer();
                    return;
                }
                const QString url = QString::fromUtf8(line);
                ORVEX_LOG() << "received URL:" << url;
                // The handler may run an event loop of its own, in which a closed connection's
                // socket is deleted.
                QPointer<QLocalSocket> alive(socket);
                enqueueUrl(url);
                if (!alive)
                    return;
            }
            // No complete line is left at this point, so the waiting bytes belong to one
            // unfinished line.
            if (socket->bytesAvailable() > kMaxLineLength) {
                ORVEX_WARN() << "dropping an oversized message from another orvex process";
                socket->abort();
            }
        });
    }
}
