#include "FakeNativeWindows.h"
#include "platform/linux/DesktopEntryIndex.h"
#include "platform/linux/GioLaunchServices.h"
#include "platform/linux/GioLauncherTrust.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/X11ClientList.h"
#include "platform/linux/XcbConnection.h"

#include <QtTest>

// Desktop entries as GIO finds them in the test's own XDG directories: matching windows to
// entries, role names through the defaults (in this process and through the helper),
// applications for files.
class tst_DesktopEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        LauncherTrust::setInstance(&m_trust);
        m_apps = qEnvironmentVariable("XDG_DATA_HOME") + "/applications";
        // GIO only takes entries whose Exec program exists: these run standard tools.
        QVERIFY(QDir().mkpath(m_apps));
        entry("org.example.Files", "Example Files", "ls %U", "inode/directory;");
        entry("webby", "Webby Browser", "/bin/true %u",
            "x-scheme-handler/https;x-scheme-handler/http;text/html;", "WebbyMain");
        entry("mailer", "Mailer", "env LANG=C cat %u", "x-scheme-handler/mailto;");
        entry("notes", "notes editor", "head %f", "text/plain;");
        entry("bigedit", "BigEdit", "tail %f", "text/plain;");
        entry("xvier", "Xvier", "false", "");
        QFile mimeapps(qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list");
        QVERIFY(QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QVERIFY(mimeapps.open(QIODevice::WriteOnly));
        mimeapps.write("[Default Applications]\n"
                       "inode/directory=org.example.Files.desktop\n"
                       "x-scheme-handler/https=webby.desktop\n"
                       "x-scheme-handler/mailto=mailer.desktop\n"
                       "text/plain=notes.desktop\n");
        mimeapps.close();
        // Listing every application for a type needs GIO's cache of the folder.
        if (QProcess::execute("update-desktop-database", { m_apps }) != 0)
            QSKIP("update-desktop-database is not installed");
    }

    void matchWindow_data()
    {
        QTest::addColumn<QString>("resourceClass");
        QTest::addColumn<QString>("resourceName");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("entry"); // desktop id, empty for none
        QTest::newRow("StartupWMClass") << "WebbyMain"
                                        << "webby-bin"
                                        << "/opt/webby/bin/webby-bin"
                                        << "webby.desktop";
        // No executable is given, so only the window's names can lead to the entry. The class
        // differs from the id "xvier" in its capital letter, which must not prevent the match.
        QTest::newRow("desktop id from the class") << "Xvier"
                                                   << "xvier"
                                                   << ""
                                                   << "xvier.desktop";
        // The Exec line is "env LANG=C cat %u". The program is found only after passing over env
        // and the assignment, and then /usr/bin/cat has to match the bare name cat.
        QTest::newRow("executable against Exec, env skipped") << "MailWindow"
                                                              << "mw"
                                                              << "/usr/bin/cat"
                                                              << "mailer.desktop";
        QTest::newRow("nothing") << "Nope"
                                 << "nope"
                                 << "/usr/bin/nope"
                                 << "";
    }

    void matchWindow()
    {
        QFETCH(QString, resourceClass);
        QFETCH(QString, resourceName);
        QFETCH(QString, executable);
        QFETCH(QString, entry);
        const auto match = m_index.matchWindow(resourceClass, resourceName, executable);
        // No match becomes an empty string, so one comparison covers rows with an entry and the
        // row without.
        QCOMPARE(match ? match->id : QString(), entry);
        if (match)
            QCOMPARE(match->path, m_apps + "/" + entry);
    }

    void roleNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entry");
        QTest::newRow("Finder is the folder handler") << "Finder"
                                                      << "org.example.Files.desktop";
        QTest::newRow("Safari is the web browser") << "Safari"
                                                   << "webby.desktop";
        QTest::newRow("Mail is the mail client") << "Mail"
                                                 << "mailer.desktop";
        // BigEdit is no role and no default for anything; it is found by its Name line, whose
        // capitals differ from those of the id.
        QTest::newRow("other names match Name") << "BigEdit"
                                                << "bigedit.desktop";
        QTest::newRow("unknown") << "No Such Application"
                                 << "";
    }

    void roleNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, entry);
        const QString expected = entry.isEmpty() ? QString() : m_apps + "/" + entry;
        QCOMPARE(m_index.applicationPathForName(name), expected);
        // The index that asks the helper must give the same path as the one that asks GIO in this
        // process, including an empty path for an unknown name.
        QCOMPARE(m_helperIndex.applicationPathForName(name), expected);
    }

    void applicationsForFiles()
    {
        QTemporaryDir dir;
        const QString text = dir.filePath("todo.txt");
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("buy milk\n");
        file.close();
        GioLaunchServices services;
        QCOMPARE(services.defaultApplicationForFile(text), m_apps + "/notes.desktop");
        const QStringList all = services.applicationsForFile(text);
        // The default is notes, yet the full list must also hold bigedit, which declares the same
        // type without being the default.
        QVERIFY(all.contains(m_apps + "/notes.desktop"));
        QVERIFY(all.contains(m_apps + "/bigedit.desktop"));
        QCOMPARE(
            services.defaultApplicationForFile(dir.path()), m_apps + "/org.example.Files.desktop");

        // What an entry opens: its types and the types they derive from, given an argument.
        const QString source = dir.filePath("main.c");
        // Same content under another name: the .c ending makes it C source, a type derived from
        // text/plain. Since notes declares only text/plain, it can open the copy only if parent
        // types count.
        QVERIFY(QFile(text).copy(source));
        QVERIFY(services.canOpenFile(m_apps + "/notes.desktop", text));
        QVERIFY(services.canOpenFile(m_apps + "/notes.desktop", source));
        QVERIFY(!services.canOpenFile(m_apps + "/webby.desktop", text));
        QVERIFY(!services.canOpenFile(m_apps + "/xvier.desktop", text));
        QVERIFY(services.canOpenFile(m_apps + "/org.example.Files.desktop", dir.path()));
        QVERIFY(!services.canOpenFile(m_apps + "/notes.desktop", dir.path()));
        QVERIFY(!services.canOpenFile(m_apps + "/missing.desktop", text));
        // An AppDir is described by the entry at its top.
        const QString appDir = dir.filePath("Notes.AppDir");
        QVERIFY(QDir().mkpath(appDir));
        QVERIFY(QFile::copy(m_apps + "/notes.desktop", appDir + "/notes.desktop"));
        QVERIFY(services.canOpenFile(appDir, text));
        // Nothing was created at this path, so there is no entry to read and the answer must be
        // no.
        QVERIFY(!services.canOpenFile(dir.filePath("Plain.app"), text));
    }

    void namesAndIcons()
    {
        XcbConnection connection;
        X11ClientList clients(&connection);
        LinuxWorkspace workspace(&clients);
        QCOMPARE(workspace.displayName(m_apps + "/webby.desktop"), "Webby Browser");
        QCOMPARE(workspace.displayName("/tmp"), "tmp");
        QCOMPARE(workspace.applicationPathForName("Finder"), m_apps + "/org.example.Files.desktop");
        // An entry outside the data directories is the file it is, until the user marks it
        // as a program; then it is read as it is.
        QTemporaryDir dir;
        const QString loose = dir.filePath("loose.desktop");
        QFile file(loose);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Loose One\nExec=true\n");
        file.close();
        QCOMPARE(workspace.displayName(loose), "loose.desktop");
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
        QCOMPARE(workspace.displayName(loose), "Loose One");
        QString error;
        QVERIFY(!workspace.launchApplication(dir.filePath("missing.desktop"), &error));
        QVERIFY(error.contains("missing.desktop"));
    }

    // Windows the compositor lists join the running applications by their app id, through
    // the process running the entry's program or one named like the app id.
    void nativeWindowsAmongRunningApplications()
    {
        QTemporaryDir bin;
        QProcess byAppId;
        QProcess byExec;
        for (auto [process, program] :
            { std::pair { &byAppId, "xvier" }, { &byExec, "orvex-test-scribe" } }) {
            const QString copy = bin.filePath(QString::fromLatin1(program));
            QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), copy));
            process->start(copy, { QStringLiteral("30") });
            QVERIFY(process->waitForStarted());
        }
        entry("org.example.Scribe", "Scribe", bin.filePath("orvex-test-scribe") + " --new %f", "");
        XcbConnection connection;
        X11ClientList clients(&connection);
        FakeNativeWindows native;
        LinuxWorkspace workspace(&clients, {}, &native);
        QSignalSpy changed(&workspace, &Workspace::runningApplicationsChanged);
        native.setWindows({ { 7, QStringLiteral("xvier"), QStringLiteral("X"), false },
            { 8, QStringLiteral("org.example.Scribe"), QStringLiteral("todo.txt"), true },
            { 9, QStringLiteral("org.example.NotRunning"), QStringLiteral("gone"), false } });
        QCOMPARE(changed.count(), 1);

        const QList<RunningApplication> running = workspace.runningApplications();
        QCOMPARE(running.size(), 2);
        QCOMPARE(running[0].displayName(), QStringLiteral("Xvier"));
        QCOMPARE(running[0].processIdentifier(), byAppId.processId());
        QCOMPARE(running[0].nativeWindowId(), 7u);
        QCOMPARE(running[0].desktopId(), QStringLiteral("xvier.desktop"));
        QCOMPARE(running[1].displayName(), QStringLiteral("Scribe"));
        QCOMPARE(running[1].processIdentifier(), byExec.processId());
        QCOMPARE(workspace.frontmostApplication()->processIdentifier(), byExec.processId());

        QVERIFY(workspace.activate(running[0]));
        QCOMPARE(native.activated, QList<quint64> { 7 });
        QVERIFY(workspace.closeNativeWindows(running[1]));
        QCOMPARE(native.closed, QList<quint64> { 8 });
        QVERIFY(!workspace.closeNativeWindows(RunningApplication(1)));

        native.setWindows({});
        QVERIFY(workspace.runningApplications().isEmpty());
        QVERIFY(!workspace.frontmostApplication());
        byAppId.kill();
        byExec.kill();
        byAppId.waitForFinished();
        byExec.waitForFinished();
    }

    // A new default is written as GIO and xdg-mime write it: a new file renamed over the old.
    void defaultsFollowMimeapps()
    {
        // Asking first makes the helper's index answer with the old default, so the new answer at
        // the end proves that it noticed the change and did not merely read the file for the first
        // time.
        QCOMPARE(
            m_helperIndex.applicationPathForName("Finder"), m_apps + "/org.example.Files.desktop");
        const QString mimeapps = qEnvironmentVariable("XDG_CONFIG_HOME") + "/mimeapps.list";
        const QString replacement = mimeapps + ".new";
        QFile file(replacement);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Default Applications]\ninode/directory=xvier.desktop\n");
        file.close();
        // QFile::rename does not overwrite an existing file, so the old list has to go first. For
        // a moment there is no list at all, and the index must get over that too.
        QVERIFY(QFile::remove(mimeapps));
        QVERIFY(QFile::rename(replacement, mimeapps));
        // Retried until it holds or the time runs out, because news of the changed file may arrive
        // only after the rename. The xvier entry declares no types, so the list alone makes it the
        // folder handler.
        QTRY_COMPARE(m_helperIndex.applicationPathForName("Finder"), m_apps + "/xvier.desktop");
    }

private:
    // Writes one entry; the id comes without its .desktop ending. A failed QVERIFY returns from
    // this helper only, so the calling slot runs on, but the test is still marked as failed.
    void entry(const QString& id, const QString& name, const QString& exec, const QString& mime,
        const QString& wmClass = QString())
    {
        QFile file(m_apps + "/" + id + ".desktop");
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray text = "[Desktop Entry]\nType=Application\nName=" + name.toUtf8()
            + "\nExec=" + exec.toUtf8() + "\nMimeType=" + mime.toUtf8() + "\n";
        // The key is left out when there is no class, so that matching for the other entries has
        // to rely on the id, the name or Exec.
        if (!wmClass.isEmpty())
            text += "StartupWMClass=" + wmClass.toUtf8() + "\n";
        file.write(text);
    }

    QString m_apps;
    GioLauncherTrust m_trust;
    DesktopEntryIndex m_index;
    // Built with the path of the helper program, given as a macro at compile time; m_index goes
    // without one and looks entries up in this process.
    DesktopEntryIndex m_helperIndex { QStringLiteral(ORVEX_URL_HANDOFF) };
};

QTEST_MAIN(tst_DesktopEntries)
#include "tst_desktopentries.moc"
