#include "messaging/SingleInstance.h"

#include "foundation/Log.h"
#include "foundation/UrlScheme.h"
#include "messaging/InstanceConnection.h"
#include "messaging/UnixStreamClient.h"
#include "messaging/UnixStreamConnection.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/statvfs.h>

namespace {

// Each one holds a descriptor; past this many, new ones are closed at once.
constexpr int kMaxConnections = 16;
// The moment between creating a lock file and writing it.
constexpr int kFreshLockMs = 1000;
// A connection younger than this is not closed to make room for another.
constexpr qint64 kMinAgeToEvictMs = 500;
// sockaddr_un holds 108 bytes, the terminating zero included.
constexpr qsizetype kMaxSocketPathLength = 107;
// Never a URL: a URL starts with its scheme.
constexpr char kActivateLine[] = ":activate";
constexpr char kShowRingLine[] = ":show-ring";

// Start-up stays clear of the regular-expression engine: it alone would keep half a
// megabyte of its code in memory for the rest of the session.
bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

QString basePath(const QString& key)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // Anything but a plain file-name character becomes one '_' per character (a surrogate
    // pair is one character).
    QString name;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        if (isAsciiLetterOrDigit(c) || c == u'_' || c == u'.' || c == u'-') {
            name += c;
            continue;
        }
        name += u'_';
        if (c.isHighSurrogate() && i + 1 < key.size() && key.at(i + 1).isLowSurrogate())
            ++i;
    }
    return dir + QStringLiteral("/orvex-") + name;
}

bool isAsciiDigits(QStringView text)
{
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent, const QString& program)
    : QObject(parent)
    , m_program(program)
    , m_socketPath(basePath(key) + QStringLiteral(".socket"))
    , m_lock(basePath(key) + QStringLiteral(".lock"))
{
    // The lock is held for the whole run; only a dead holder makes it stale.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &UnixStreamServer::newConnection, this, &SingleInstance::acceptConnections);
    connect(&m_server, &UnixStreamServer::foreignPeerRefused, this, [this](uint uid) {
        logRefusal(QStringLiteral("it runs as another user (uid %1)").arg(uid));
    });
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

QString SingleInstance::socketPathFor(const QString& key)
{
    return basePath(key) + QStringLiteral(".socket");
}

QString SingleInstance::keyForDisplay(const QString& display)
{
    // host:display[.screen], the screen left out.
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0)
        return display;
    const QStringView rest = QStringView(display).mid(colon + 1);
    const qsizetype dot = rest.indexOf(u'.');
    const QStringView number = dot < 0 ? rest : rest.first(dot);
    if (!isAsciiDigits(number) || (dot >= 0 && !isAsciiDigits(rest.mid(dot + 1))))
        return display;
    QString host = display.first(colon);
    if (host == QLatin1String("unix") || host == QLatin1String("localhost"))
        host.clear();
    return host + u':' + number.toString();
}

bool SingleInstance::claim()
{
    m_claimError.clear();
    if (!m_lock.tryLock(0) && !takeOverStaleLock()) {
        if (m_lock.error() != QLockFile::LockFailedError) {
            m_claimError = QStringLiteral("cannot create the instance lock %1: %2")
                               .arg(m_lock.fileName(), lockFailure());
            ORVEX_WARN() << m_claimError;
        }
        return false;
    }
    if (m_socketPath.toLocal8Bit().size() > kMaxSocketPathLength) {
        ORVEX_WARN() << "the runtime directory's path is too long for a local socket:"
                     << m_socketPath << "- other" << m_program << "processes cannot hand URLs over";
        return true;
    }
    // A dead holder's socket file is taken over here, under the lock, never before.
    if (!m_server.listen(m_socketPath)) {
        ORVEX_WARN() << "cannot listen for other" << m_program << "processes on" << m_socketPath
                     << ":" << m_server.errorString();
    }
    return true;
}

bool SingleInstance::takeOverStaleLock()
{
    if (m_lock.error() != QLockFile::LockFailedError)
        return false;
    // The lock is held for the whole run, so its age tells nothing; what tells is whether
    // anybody answers on the socket and whether the file names a live process. QLockFile
    // itself sees to a lock naming a dead one; one left empty by a start killed before it
    // wrote, or holding garbage, or a link, names nobody and would block every start.
    const QString file = m_lock.fileName();
    const QDeadlineTimer settle(kFreshLockMs);
    for (;;) {
        UnixStreamClient probe;
        if (probe.connectTo(m_socketPath))
            return false;
        qint64 pid = 0;
        if (m_lock.getLockInfo(&pid, nullptr, nullptr) && pid > 0)
            return false;
        const QFileInfo info(file);
        // A lock just made may not hold its contents yet.
        const bool fresh = !info.isSymLink() && info.exists()
            && qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime())) < kFreshLockMs;
        if (!fresh)
            break;
        if (settle.hasExpired())
            return false;
        QThread::msleep(50);
        if (m_lock.tryLock(0))
            return true;
        if (m_lock.error() != QLockFile::LockFailedError)
            return false;
    }
    ORVEX_WARN() << "the instance lock" << file << "names no running" << m_program
                 << "and nobody answers on its socket: taking it over";
    if (!m_lock.removeStaleLockFile() && !QFile::remove(file))
        return false;
    return m_lock.tryLock(0);
}

QString SingleInstance::lockFailure() const
{
    const QByteArray directory = QFile::encodeName(QFileInfo(m_lock.fileName()).path());
    struct statvfs room = {};
    if (::statvfs(directory.constData(), &room) == 0 && (room.f_bavail == 0 || room.f_favail == 0))
        return QStringLiteral("the directory %1 is full").arg(QString::fromLocal8Bit(directory));
    switch (m_lock.error()) {
    case QLockFile::PermissionError:
        return QStringLiteral("permission denied");
    default:
        return QStringLiteral("it cannot be written (is the disk full?)");
    }
}

qint64 SingleInstance::runningProcessId(const QString& key)
{
    QLockFile lock(basePath(key) + QStringLiteral(".lock"));
    qint64 pid = 0;
    if (!lock.getLockInfo(&pid, nullptr, nullptr) || pid <= 0)
        return 0;
    // A holder that died leaves its lock file behind.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return 0;
    return pid;
}

bool SingleInstance::sendToRunningInstance(const QStringList& urls, int timeoutMs)
{
    QList<QByteArray> lines;
    for (const QString& url : urls)
        lines.append(url.toUtf8().replace('\n', ' '));
    return sendLines(lines, timeoutMs);
}

bool SingleInstance::activateRunningInstance(int timeoutMs)
{
    return sendLines({ QByteArray(kActivateLine) }, timeoutMs);
}

bool SingleInstance::showRingInRunningInstance(int timeoutMs)
{
    return sendLines({ QByteArray(kShowRingLine) }, timeoutMs);
}

bool SingleInstance::sendLines(const QList<QByteArray>& lines, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray message;
    for (const QByteArray& line : lines)
        message += line + '\n';
    message += '\n';
    // The running instance may still be between taking its lock and listening, or busy with
    // as many connections as it serves and closing ours unanswered: try again until the time
    // is up.
    for (;;) {
        UnixStreamClient socket;
        if (socket.connectTo(m_socketPath) && socket.write(message, deadline)) {
            if (const std::optional<QByteArray> reply = socket.readLine(deadline))
                return reply->trimmed() == "ok";
        }
        if (deadline.hasExpired()) {
            if (socket.isConnected())
                ORVEX_WARN() << "the running" << m_program << "did not confirm the request";
            else
                ORVEX_WARN() << "cannot reach the running" << m_program + u':'
                             << socket.errorString();
            return false;
        }
        QThread::msleep(ulong(qMin<qint64>(50, deadline.remainingTime())));
    }
}

QString SingleInstance::describeUrl(const QString& urlString)
{
    const QStringView scheme = UrlScheme::of(urlString);
    const QString length = QString::number(urlString.size());
    return QStringLiteral("URL (%1, %2 characters)")
        .arg(scheme.isEmpty() ? QStringLiteral("no scheme") : scheme.toString(), length);
}

void SingleInstance::setUrlHandler(UrlHandler handler)
{
    m_handler = std::move(handler);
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

void SingleInstance::setActivationHandler(ActivationHandler handler)
{
    m_activationHandler = std::move(handler);
    if (std::exchange(m_activationPending, false))
        requestActivation();
}

void SingleInstance::requestActivation()
{
    if (m_activationHandler)
        m_activationHandler();
    else
        m_activationPending = true;
}

void SingleInstance::setShowRingHandler(ActivationHandler handler)
{
    m_showRingHandler = std::move(handler);
    if (std::exchange(m_showRingPending, false))
        requestShowRing();
}

void SingleInstance::requestShowRing()
{
    if (m_showRingHandler)
        m_showRingHandler();
    else
        m_showRingPending = true;
}

void SingleInstance::acceptConnections()
{
    while (std::unique_ptr<UnixStreamConnection> socket = m_server.nextPendingConnection()) {
        m_connections.removeIf([](const QPointer<InstanceConnection>& c) { return c.isNull(); });
        if (m_connections.size() >= kMaxConnections) {
            // Idle connections must not use up the descriptors the rest of orvex needs, nor
            // keep the next orvex out: the oldest makes room, unless it is new itself (a flood).
            InstanceConnection* oldest = m_connections.first();
            if (oldest->age() < kMinAgeToEvictMs) {
                if (!m_refusalLogged)
                    ORVEX_WARN() << "refusing connections from other processes:" << kMaxConnections
                                 << "are open already";
                m_refusalLogged = true;
                continue;
            }
            m_connections.removeFirst();
            oldest->evict();
        }
        const qint64 sender = socket->peerProcessId();
        auto* connection = new InstanceConnection(
            std::move(socket),
            [this, sender](const QString& line) {
                if (line == QLatin1String(kActivateLine)) {
                    ORVEX_LOG() << "another" << m_program << "asked this one to show itself";
                    requestActivation();
                } else if (line == QLatin1String(kShowRingLine)) {
                    ORVEX_EVENT() << "show request from another" << m_program;
                    requestShowRing();
                } else {
                    if (m_receivedLog.admit())
                        ORVEX_LOG() << "received" << describeUrl(line);
                    const qint64 outer = std::exchange(m_senderProcessId, sender);
                    enqueueUrl(line);
                    m_senderProcessId = outer;
                }
            },
            this);
        m_connections.append(connection);
        connect(connection, &InstanceConnection::misbehaved, this, &SingleInstance::logRefusal);
        connect(connection, &QObject::destroyed, this, [this] {
            m_connections.removeIf(
                [](const QPointer<InstanceConnection>& c) { return c.isNull(); });
            if (m_connections.isEmpty())
                m_refusalLogged = false;
        });
    }
}

void SingleInstance::logRefusal(const QString& reason)
{
    if (!m_refusalLogged)
        ORVEX_WARN() << "dropped a connection from another process:" << reason;
    m_refusalLogged = true;
}

QStringList SingleInstance::urlArguments(const QStringList& arguments)
{
    QStringList urls;
    for (const QString& a : arguments.mid(1)) {
        if (!a.startsWith(u'-'))
            urls.append(a);
    }
    return urls;
}
