#include "app/DesktopEntryInstaller.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTest>

class DesktopEntryInstallerTest : public QObject
{
    Q_OBJECT
private:
    static QString entryPath()
    {
        return DesktopEntryInstaller::applicationsDirectory() + QStringLiteral("/orvex.desktop");
    }
    static QByteArray entry()
    {
        QFile f(entryPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void execQuoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/orvex"
                               << "/usr/bin/orvex";
        QTest::newRow("space") << "/opt/my apps/orvex"
                               << "\"/opt/my apps/orvex\"";
        QTest::newRow("dollar and quote") << "/a$b\"c/orvex"
                                          << "\"/a\\\\$b\\\\\"c/orvex\"";
        QTest::newRow("percent is no field code") << "/x%u/orvex"
                                                  << "/x%%u/orvex";
    }
    void execQuoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(DesktopEntryInstaller::quotedExec(path), exec);
    }

    void entryDeclaresTheSchemeAndNamesTheBinary()
    {
        const QString text
            = DesktopEntryInstaller::entryText(QStringLiteral("/opt/orvex/bin/orvex"));
        QVERIFY(text.contains(QStringLiteral("\nExec=/opt/orvex/bin/orvex %u\n")));
        QVERIFY(text.contains(QStringLiteral("\nMimeType=x-scheme-handler/orvex-com;\n")));
        QCOMPARE(text.count(QStringLiteral("Exec=")), 1);
    }

    void installWritesOnceAndFollowsTheBinary()
    {
        QFile::remove(entryPath());
        DesktopEntryInstaller installer;
        installer.install(QStringLiteral("/first/orvex"));
        QVERIFY(entry().contains("Exec=/first/orvex %u"));
        QVERIFY(QImage(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                    + QStringLiteral("/icons/hicolor/64x64/apps/orvex.png"))
                    .size()
            == QSize(64, 64));
        // The cache refresh runs in the background when the tool is there.
        if (!QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty()) {
            const QString cache = DesktopEntryInstaller::applicationsDirectory()
                + QStringLiteral("/mimeinfo.cache");
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cache), 10000);
            QFile f(cache);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.readAll().contains("x-scheme-handler/orvex-com=orvex.desktop"));
        }

        const QDateTime written = QFileInfo(entryPath()).lastModified();
        QTest::qWait(20);
        installer.install(QStringLiteral("/first/orvex"));
        QCOMPARE(QFileInfo(entryPath()).lastModified(), written);

        installer.install(QStringLiteral("/second/orvex"));
        QVERIFY(entry().contains("Exec=/second/orvex %u"));
        QVERIFY(!entry().contains("/first/"));
    }

    void aPathWithALineBreakIsRefused()
    {
        QFile::remove(entryPath());
        DesktopEntryInstaller installer;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot register"));
        installer.install(QStringLiteral("/tmp/x\nExec=evil"));
        QVERIFY(!QFile::exists(entryPath()));
    }
};

QTEST_GUILESS_MAIN(DesktopEntryInstallerTest)
#include "tst_desktopentryinstaller.moc"
