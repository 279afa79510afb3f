// URL schemes through the real GIO desktop database in a temporary XDG data directory, in this
// process and through the hand-off helper.
#include "platform/linux/GioUrlSchemes.h"
#include "platform/linux/UrlHandOffProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>
#include <unistd.h>

namespace {
const QString kScheme = QStringLiteral("orvex-gio-test");

using Factory = std::function<std::unique_ptr<UrlSchemes>()>;

void addImplementations()
{
    QTest::addColumn<Factory>("make");
    QTest::newRow("in this process") << Factory([] { return std::make_unique<GioUrlSchemes>(); });
    QTest::newRow("hand-off helper") << Factory(
        [] { return std::make_unique<UrlHandOffProcess>(QStringLiteral(ORVEX_URL_HANDOFF)); });
}
} // namespace

class GioUrlSchemesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_applications = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/applications");
        QVERIFY(m_applications.startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
        QDir(m_applications).removeRecursively();
        QVERIFY(QDir().mkpath(m_applications));
        m_marker = QDir(m_applications).filePath("received");
        m_handler = QDir(m_applications).filePath("handler.sh");
        QVERIFY(QFileInfo(QStringLiteral(ORVEX_URL_HANDOFF)).isExecutable());
        QFile::remove(m_marker);
        if (QStandardPaths::findExecutable("update-desktop-database").isEmpty())
            QSKIP("update-desktop-database (desktop-file-utils) is not installed");
    }

    void aRegisteredHandlerIsFoundAndReceivesTheUrl_data() { addImplementations(); }
    void aRegisteredHandlerIsFoundAndReceivesTheUrl()
    {
        QFETCH(Factory, make);
        removeRegistration();
        const std::unique_ptr<UrlSchemes> owned = make();
        UrlSchemes& schemes = *owned;
        QCOMPARE(schemes.applicationForUrl(kScheme + ":"), QString());
        QVERIFY(!schemes.openUrl(kScheme + ":nobody"));

        registerHandler();

        // The running process notices the new registration without a restart.
        QTRY_COMPARE_WITH_TIMEOUT(schemes.applicationForUrl(kScheme + ":"),
            QStringLiteral("orvex-gio-test.desktop"), 10000);
        QCOMPARE(schemes.applicationForUrl("ORVEX-GIO-TEST:x"),
            QStringLiteral("orvex-gio-test.desktop"));
        QCOMPARE(schemes.applicationForUrl("no scheme here"), QString());

        const QString url = kScheme + ":%7B%22a%22%3A%22%C3%A9+%25%22%7D";
        QVERIFY(schemes.openUrl(url));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_marker), 10000);
        QFile received(m_marker);
        QVERIFY(received.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(received.readAll()), url);

        // A handler that is taken away is noticed too.
        removeRegistration();
        QTRY_COMPARE_WITH_TIMEOUT(schemes.applicationForUrl(kScheme + ":"), QString(), 10000);
    }

    void aUrlTooLongForOneArgumentFails_data() { addImplementations(); }
    void aUrlTooLongForOneArgumentFails()
    {
        QFETCH(Factory, make);
        registerHandler();
        const std::unique_ptr<UrlSchemes> schemes = make();
        QTRY_VERIFY_WITH_TIMEOUT(!schemes->applicationForUrl(kScheme + ":").isEmpty(), 10000);
        QFile::remove(m_marker);
        QVERIFY(!schemes->openUrl(kScheme + ":" + QString(200 * 1024, 'x')));
    }

    // The started handler inherits nothing of orvex's pipes: a handler that lives on does not
    // hold the hand-off up, and the helper's answer channel is closed to it.
    void aLongLivedHandlerDoesNotHoldTheHandOff()
    {
        writeFile(m_handler,
            QStringLiteral(
                "#!/bin/sh\nfor f in /proc/$$/fd/*; do readlink \"$f\"; done > '%1.tmp'\n"
                "mv '%1.tmp' '%1'; exec sleep 30\n")
                .arg(m_marker));
        registerEntry();
        QFile::remove(m_marker);
        UrlHandOffProcess schemes { QStringLiteral(ORVEX_URL_HANDOFF) };
        QElapsedTimer clock;
        clock.start();
        QVERIFY(schemes.openUrl(kScheme + ":stay"));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_marker), 10000);
        QFile fds(m_marker);
        QVERIFY(fds.open(QIODevice::ReadOnly));
        // Only this test's own output and log may reach it, as they reach every program
        // orvex starts.
        const QStringList own { linkTarget("/proc/self/fd/1"), linkTarget("/proc/self/fd/2") };
        const QString listing = QString::fromUtf8(fds.readAll());
        for (const QString& target : listing.split(u'\n', Qt::SkipEmptyParts)) {
            if (target.startsWith(QStringLiteral("pipe:")))
                QVERIFY2(own.contains(target), qPrintable(listing));
        }
        QProcess::execute("pkill", { "-f", m_handler });
    }

private:
    void registerHandler()
    {
        writeFile(m_handler,
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                .arg(m_marker));
        registerEntry();
    }

    void registerEntry()
    {
        QFile::setPermissions(m_handler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(QDir(m_applications).filePath("orvex-gio-test.desktop"),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Scheme test\n"
                           "Exec=%1 %u\nNoDisplay=true\nMimeType=x-scheme-handler/%2;\n")
                .arg(m_handler, kScheme));
        QCOMPARE(QProcess::execute("update-desktop-database", { m_applications }), 0);
    }

    void removeRegistration()
    {
        QFile::remove(QDir(m_applications).filePath("orvex-gio-test.desktop"));
        QCOMPARE(QProcess::execute("update-desktop-database", { m_applications }), 0);
        QFile::remove(m_marker);
    }

    static QString linkTarget(const char* path)
    {
        char target[256] = {};
        const ssize_t n = readlink(path, target, sizeof target - 1);
        return n > 0 ? QString::fromLocal8Bit(target, n) : QString();
    }

    static void writeFile(const QString& path, const QString& text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    QString m_applications;
    QString m_marker;
    QString m_handler;
};

QTEST_GUILESS_MAIN(GioUrlSchemesTest)
#include "tst_giourlschemes.moc"
