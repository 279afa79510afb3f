#include "messaging/UnixStreamConnection.h"
#include "messaging/UnixStreamServer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

// In a child running as kNobody: connects to path, sends a line and tells by its exit status
// whether anything came back before the server closed (0: nothing, 1: an answer, 2: no
// connection at all). Only system calls after the fork: the test is multi-threaded.
pid_t connectAsAnotherUser(const QByteArray& path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    if (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0)
        ::_exit(2);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        ::_exit(2);
    const char line[] = "orvex-com:x\n\n";
    [[maybe_unused]] const ssize_t sent = ::write(fd, line, sizeof(line) - 1);
    char answer[8];
    ::_exit(::read(fd, answer, sizeof(answer)) > 0 ? 1 : 0);
}

} // namespace

class UnixStreamServerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aPeerOfAnotherUserIsClosedUnserved()
    {
        if (::geteuid() != 0)
            QSKIP("changing to another user needs root");
        // A directory anybody may enter and a socket anybody may open, as root's file access
        // would have it: only the peer check stands in the way.
        QTemporaryDir dir(QStringLiteral("/tmp/orvex-peer-XXXXXX"));
        QVERIFY(QFile::setPermissions(dir.path(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup
                | QFile::ExeOther));
        const QString path = dir.filePath(QStringLiteral("s"));
        UnixStreamServer server;
        QVERIFY2(server.listen(path), qPrintable(server.errorString()));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);

        QSignalSpy refused(&server, &UnixStreamServer::foreignPeerRefused);
        std::vector<std::unique_ptr<UnixStreamConnection>> served;
        connect(&server, &UnixStreamServer::newConnection, this, [&] {
            while (auto connection = server.nextPendingConnection())
                served.push_back(std::move(connection));
        });
        const pid_t child = connectAsAnotherUser(QFile::encodeName(path));
        QTRY_COMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toUInt(), uint(kNobody));
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(served.empty());
    }
};

QTEST_GUILESS_MAIN(UnixStreamServerTest)
#include "tst_unixstreamserver.moc"
