#include "app/DesktopEntryInstaller.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class DesktopEntryInstallerTest : public QObject
{
    Q_OBJECT
private:
    static QString entryPath()
    {
        return DesktopEntryInstaller::applicationsDirectory()
            + QStringLiteral("/app.orvex.Orvex.desktop");
    }
    static QByteArray entry()
    {
        QFile f(entryPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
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
        // Two layers of escaping meet here. Inside a quoted argument $ and " each take a
        // backslash, and the desktop file's string format then doubles that backslash, so a$b
        // becomes a\\$b in the file.
        QTest::newRow("dollar and quote") << "/a$b\"c/orvex"
                                          << "\"/a\\\\$b\\\\\"c/orvex\"";
        // A lone %u would be replaced by the launcher with the URL, so the percent sign is
        // doubled. It does not call for quotes by itself.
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
        // The line breaks on both sides pin the whole line, so neither a longer path nor extra
        // arguments would match.
        QVERIFY(text.contains(QStringLiteral("\nExec=/opt/orvex/bin/orvex %u\n")));
        QVERIFY(text.contains(QStringLiteral("\nMimeType=x-scheme-handler/orvex-com;\n")));
        // Counts substrings, so a TryExec= line would be caught as well as a second Exec=.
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
            QVERIFY(f.readAll().contains("x-scheme-handler/orvex-com=app.orvex.Orvex.desktop"));
        }

        // Dated back, so that writing the same entry again would show.
        const QDateTime written = QDateTime::currentDateTime().addSecs(-60);
        {
            QFile f(entryPath());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(written, QFileDevice::FileModificationTime));
        }
        installer.install(QStringLiteral("/first/orvex"));
        QCOMPARE(QFileInfo(entryPath()).lastModified(), written);

        installer.install(QStringLiteral("/second/orvex"));
        QVERIFY(entry().contains("Exec=/second/orvex %u"));
        QVERIFY(!entry().contains("/first/"));
    }

    // A package's entry in the system data directories that starts this very binary stands in
    // for the one in the home; an entry naming another program does not.
    void theInstalledEntryIsUsedInsteadOfTheHome_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<bool>("installed");
        QTest::newRow("through PATH") << "orvex %u" << true;
        QTest::newRow("by its path") << "@/bin/orvex %u" << true;
        QTest::newRow("another program") << "orvex-old %u" << false;
        QTest::newRow("another path") << "/opt/elsewhere/orvex %u" << false;
    }
    void theInstalledEntryIsUsedInsteadOfTheHome()
    {
        QFETCH(QString, exec);
        QFETCH(bool, installed);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("share/applications")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        const QString binary = root.filePath(QStringLiteral("bin/orvex"));
        for (const QString& program : { binary, root.filePath(QStringLiteral("bin/orvex-old")) }) {
            QFile f(program);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        QFile system(root.filePath(QStringLiteral("share/applications/app.orvex.Orvex.desktop")));
        QVERIFY(system.open(QIODevice::WriteOnly));
        system.write(DesktopEntryInstaller::entryText(QStringLiteral("orvex"))
                         .replace(QStringLiteral("Exec=orvex %u"),
                             QStringLiteral("Exec=") + QString(exec).replace(u'@', root.path()))
                         .toUtf8());
        system.close();
        const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
        const QByteArray path = qgetenv("PATH");
        qputenv("XDG_DATA_DIRS", root.filePath(QStringLiteral("share")).toUtf8());
        qputenv("PATH", root.filePath(QStringLiteral("bin")).toUtf8() + ':' + path);
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_DATA_DIRS", dataDirs);
            qputenv("PATH", path);
        });

        QFile::remove(entryPath());
        QCOMPARE(DesktopEntryInstaller::installedEntryFor(binary),
            installed ? system.fileName() : QString());
        DesktopEntryInstaller installer;
        installer.install(binary);
        QCOMPARE(QFile::exists(entryPath()), !installed);
    }

    // The toolkit is registered beside orvex exactly when it stands beside the binary.
    void theToolkitBesideTheBinaryIsRegisteredToo()
    {
        QTemporaryDir bin;
        const QString toolkitEntry
            = DesktopEntryInstaller::applicationsDirectory() + "/orvex-toolkit.desktop";
        QFile::remove(toolkitEntry);
        {
            // Gone, it has waited for its cache refresh.
            DesktopEntryInstaller installer;
            // The directory is still empty, so there is no toolkit to find beside the given path.
            installer.install(bin.filePath("orvex"));
        }
        QVERIFY(!QFile::exists(toolkitEntry));

        QFile toolkit(bin.filePath("orvex-toolkit"));
        QVERIFY(toolkit.open(QIODevice::WriteOnly));
        toolkit.close();
        // An empty file with the execute bit is enough to count as the toolkit; nothing runs it.
        QVERIFY(toolkit.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        DesktopEntryInstaller installer;
        installer.install(bin.filePath("orvex"));
        QFile f(toolkitEntry);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY2(
            text.contains("\nExec=" + bin.filePath("orvex-toolkit") + " %u\n"), qPrintable(text));
        QVERIFY(text.contains("\nMimeType=x-scheme-handler/orvex-toolkit-com;\n"));
        // NoDisplay keeps the entry out of menus while it can still handle its scheme.
        QVERIFY(text.contains("\nNoDisplay=true\n"));
        if (!QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty()) {
            const QString cache = DesktopEntryInstaller::applicationsDirectory()
                + QStringLiteral("/mimeinfo.cache");
            // Waits for the line and not for the file, because an earlier refresh may already have
            // left a cache without the toolkit in it. The file is read afresh on each try.
            QTRY_VERIFY_WITH_TIMEOUT(
                readAll(cache).contains("x-scheme-handler/orvex-toolkit-com=orvex-toolkit.desktop"),
                10000);
        }
    }

    // An entry an earlier version wrote under the old name goes when it starts this binary;
    // one starting another program is not ours to remove.
    void theOlderEntryOfThisBinaryIsRemoved_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("removed");
        QTest::newRow("this binary") << "orvex" << true;
        QTest::newRow("another program") << "other" << false;
    }
    void theOlderEntryOfThisBinaryIsRemoved()
    {
        QFETCH(QString, program);
        QFETCH(bool, removed);
        QTemporaryDir bin;
        for (const QString& name : { QStringLiteral("orvex"), QStringLiteral("other") }) {
            QFile f(bin.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        const QString older
            = DesktopEntryInstaller::applicationsDirectory() + QStringLiteral("/orvex.desktop");
        QVERIFY(QDir().mkpath(DesktopEntryInstaller::applicationsDirectory()));
        QFile f(older);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(DesktopEntryInstaller::entryText(bin.filePath(program)).toUtf8());
        f.close();

        DesktopEntryInstaller installer;
        installer.install(bin.filePath(QStringLiteral("orvex")));
        QCOMPARE(QFile::exists(older), !removed);
        QVERIFY(entry().contains(bin.filePath(QStringLiteral("orvex")).toUtf8()));
        QFile::remove(older);
    }

    void aPathWithALineBreakIsRefused()
    {
        QFile::remove(entryPath());
        DesktopEntryInstaller installer;
        // An expected message that never comes fails the test, so this also demands that the
        // refusal is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot register"));
        // Written as it stands, the text after the break would become a second Exec line of the
        // entry.
        installer.install(QStringLiteral("/tmp/x\nExec=evil"));
        QVERIFY(!QFile::exists(entryPath()));
    }
};

QTEST_GUILESS_MAIN(DesktopEntryInstallerTest)
#include "tst_desktopentryinstaller.moc"
