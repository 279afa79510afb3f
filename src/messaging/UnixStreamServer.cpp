#include "messaging/UnixStreamServer.h"

#include "messaging/UnixStreamConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Peers waiting to be accepted before the kernel turns new ones away.
constexpr int kBacklog = 50;
// Out of descriptors, accepting stops for this long instead of spinning on a socket that
// stays readable.
constexpr int kAcceptPauseMs = 100;

} // namespace

UnixStreamServer::UnixStreamServer(QObject* parent)
    : QObject(parent)
{ }

UnixStreamServer::~UnixStreamServer()
{
    close();
}

bool UnixStreamServer::fail(const QString& what, int error)
{
    m_error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    return false;
}

bool UnixStreamServer::listen(const QString& path)
{
    // The members describe one socket only, so an earlier one is shut down first, even if the new
    // attempt then fails.
    close();
    m_error.clear();
    const QByteArray target = QFile::encodeName(path);
    // Not longer than the target's own name: when the target fits, so does this.
    QByteArray privateDir = QFile::encodeName(QFileInfo(path).absolutePath()) + "/.sockXXXXXX";
    // mkdtemp writes the real name over the X's in place, so bound can be built only after this
    // call.
    if (!::mkdtemp(privateDir.data()))
        return fail(QStringLiteral("cannot create a private directory beside ") + path, errno);
    const QByteArray bound = privateDir + "/s";
    // The private directory goes on every path, and the bound name with it when it did not move.
    const auto cleanUp = qScopeGuard([&] {
        ::unlink(bound.constData());
        ::rmdir(privateDir.constData());
    });

    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // Checked before the copy, since memcpy would not stop at the end of sun_path; the name also
    // needs room for its zero byte.
    if (size_t(bound.size()) >= sizeof(address.sun_path))
        return fail(QStringLiteral("bind"), ENAMETOOLONG);
    std::memcpy(address.sun_path, bound.constData(), size_t(bound.size()));
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.isValid())
        return fail(QStringLiteral("socket"), errno);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return fail(QStringLiteral("bind"), errno);
    if (::chmod(bound.constData(), S_IRUSR | S_IWUSR) != 0)
        return fail(QStringLiteral("chmod"), errno);
    if (::listen(fd.get(), kBacklog) != 0)
        return fail(QStringLiteral("listen"), errno);
    // Replaces an old file in one step. Connecting follows the socket file itself and not the name
    // it was bound under, so clients reach it through the new path.
    if (::rename(bound.constData(), target.constData()) != 0)
        return fail(QStringLiteral("rename"), errno);

    m_fd = std::move(fd);
    m_path = path;
    m_notifier = new QSocketNotifier(m_fd.get(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UnixStreamServer::newConnection);
    return true;
}

void UnixStreamServer::close()
{
    if (!m_fd.isValid())
        return;
    // The notifier goes quiet before its descriptor closes. It is deleted later because close may
    // be called from within its own activated signal.
    m_notifier->setEnabled(false);
    m_notifier->deleteLater();
    m_notifier = nullptr;
    m_fd.reset();
    QFile::remove(m_path);
    m_path.clear();
}

std::unique_ptr<UnixStreamConnection> UnixStreamServer::nextPendingConnection()
{
    while (m_fd.isValid()) {
        FileDescriptor peer(::accept4(m_fd.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!peer.isValid()) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                pauseAccepting();
            return nullptr;
        }
        ucred credentials = {};
        socklen_t length = sizeof(credentials);
        if (::getsockopt(peer.get(), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
            || credentials.uid != ::geteuid()) {
            Q_EMIT foreignPeerRefused(credentials.uid);
            continue;
        }
        return std::make_unique<UnixStreamConnection>(std::move(peer), credentials.pid);
    }
    return nullptr;
}

void UnixStreamServer::pauseAccepting()
{
    m_notifier->setEnabled(false);
    // With the notifier as context, the call is dropped once close has had it deleted. The lambda
    // keeps its own pointer because m_notifier may by then be null or belong to a newer listen.
    QTimer::singleShot(
        kAcceptPauseMs, m_notifier, [notifier = m_notifier] { notifier->setEnabled(true); });
}
