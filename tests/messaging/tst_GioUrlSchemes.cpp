// URL schemes through the real GIO desktop database in a temporary XDG data directory.
#include "platform/linux/GioUrlSchemes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {
const QString kScheme = QStringLiteral("orvex-gio-test");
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
        QFile::remove(m_marker);
        if (QStandardPaths::findExecutable("update-desktop-database").isEmpty())
            QSKIP("update-desktop-database (desktop-file-utils) is not installed");
    }

    void aRegisteredHandlerIsFoundAndReceivesTheUrl()
    {
        GioUrlSchemes schemes;
        QCOMPARE(schemes.applicationForUrl(kScheme + ":"), QString());
        QVERIFY(!schemes.openUrl(kScheme + ":nobody"));

        const QString handler = QDir(m_applications).filePath("handler.sh");
        writeFile(handler,
            QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                .arg(m_marker));
        QFile::setPermissions(handler, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(QDir(m_applications).filePath("orvex-gio-test.desktop"),
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Scheme test\n"
                           "Exec=%1 %u\nNoDisplay=true\nMimeType=x-scheme-handler/%2;\n")
                .arg(handler, kScheme));
        QCOMPARE(QProcess::execute("update-desktop-database", { m_applications }), 0);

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
    }

    void aUrlTooLongForOneArgumentFails()
    {
        GioUrlSchemes schemes;
        QTRY_VERIFY_WITH_TIMEOUT(!schemes.applicationForUrl(kScheme + ":").isEmpty(), 10000);
        QFile::remove(m_marker);
        QVERIFY(!schemes.openUrl(kScheme + ":" + QString(200 * 1024, 'x')));
    }

private:
    static void writeFile(const QString& path, const QString& text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    QString m_applications;
    QString m_marker;
};

QTEST_GUILESS_MAIN(GioUrlSchemesTest)
#include "tst_GioUrlSchemes.moc"
