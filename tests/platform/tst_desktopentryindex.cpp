#include "platform/linux/DesktopEntryIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The index on a tree of its own: the user's data directory over two system ones, read without
// GIO, in German.
class tst_DesktopEntryIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_root.filePath("home")));
        qputenv("XDG_DATA_DIRS",
            QFile::encodeName(m_root.filePath("sys1") + ':' + m_root.filePath("sys2") + ':'
                + m_root.filePath("sys3")));
        qputenv("LC_ALL", "de_DE.UTF-8");

        write("home", "edit.desktop", "My Editor", "Exec=true\nStartupWMClass=EditMain\n");
        write("sys1", "edit.desktop", "Editor", "Exec=true\nStartupWMClass=EditOld\n");
        write("home", "mail.desktop", "Mail", "Hidden=true\n");
        write("sys1", "mail.desktop", "Mail", "Exec=true\nStartupWMClass=MailMain\n");
        write(
            "sys1", "tool.desktop", "Tool", "Exec=true\nNoDisplay=true\nStartupWMClass=ToolWin\n");
        write("sys1", "files.desktop", "Files", "Exec=true\nName[de]=Dateien\nIcon=folder.png\n");
        write("sys1", "org.gnome.Nautilus.desktop", "Browse", "Exec=sh\n");
        write("sys1", "kde/konsole.desktop", "Konsole", "Exec=true\n");
        write("sys1", "gnome-calculator.desktop", "Calculator", "Exec=true\n");
        write("sys2", "foo.desktop", "Foo Tool", "Exec=env FOO=1 /usr/bin/foo %U\n");
        write("sys2", "reader.desktop", "Reader", "Exec=cat %f\n");
        write(
            "sys2", "gone.desktop", "Gone", "Exec=/nonexistent/bin/gone\nStartupWMClass=GoneWin\n");
        write("sys2", "tried.desktop", "Tried",
            "Exec=true\nTryExec=no-such-program-here\nStartupWMClass=TriedWin\n");
        // Several entries of one program: a settings dialog sorts before its application.
        write("sys1", "org.xfce.pad-settings.desktop", "Pad Settings", "Exec=printf --prefs\n");
        write("sys1", "org.xfce.pad.desktop", "Pad", "Exec=printf %F\n");
        write("sys1", "a-view-settings.desktop", "View Settings", "Exec=sort --prefs\n");
        write("sys1", "b-view.desktop", "View", "Exec=sort %u\n");
        write("sys2", "site.desktop", "Site", "StartupWMClass=SiteWin\n", "Link");
    }

    void matchWindow_data()
    {
        QTest::addColumn<QString>("resourceClass");
        QTest::addColumn<QString>("resourceName");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("id"); // empty for no match
        QTest::addColumn<QString>("name");

        const auto row = [](const char* title, const char* resourceClass, const char* resourceName,
                             const char* executable, const char* id, const char* name = "") {
            QTest::newRow(title) << resourceClass << resourceName << executable << id << name;
        };
        row("StartupWMClass of the user's entry", "EditMain", "edit", "", "edit.desktop",
            "My Editor");
        row("the entry it hides does not match", "EditOld", "", "", "");
        row("Hidden hides the system's entry", "MailMain", "", "", "");
        row("NoDisplay still names a window", "x", "ToolWin", "", "tool.desktop", "Tool");
        row("id from the class, localized Name", "Files", "", "", "files.desktop", "Dateien");
        row("id from a subfolder", "Kde-Konsole", "", "", "kde-konsole.desktop", "Konsole");
        row("executable through env", "Whatever", "", "/usr/bin/foo", "foo.desktop", "Foo Tool");
        row("search: last part of the id", "nautilus", "", "", "org.gnome.Nautilus.desktop",
            "Browse");
        row("search: whole id, any case", "ORG.GNOME.NAUTILUS", "", "",
            "org.gnome.Nautilus.desktop", "Browse");
        row("search: Name", "calculator", "", "", "gnome-calculator.desktop", "Calculator");
        row("search: executable", "Cat", "", "/opt/other", "reader.desktop", "Reader");
        row("search: the class before the resource name", "Calculator", "nautilus", "",
            "gnome-calculator.desktop", "Calculator");
        row("search: then the resource name", "Unknown", "Nautilus", "",
            "org.gnome.Nautilus.desktop", "Browse");
        row("of one program's entries, the one named like the window", "Pad", "pad",
            "/usr/bin/printf", "org.xfce.pad.desktop", "Pad");
        row("of one program's entries, the one that opens files", "Viewer", "viewer",
            "/usr/bin/sort", "b-view.desktop", "View");
        row("an entry whose program is gone", "GoneWin", "gone", "/nonexistent/bin/gone", "");
        row("an entry whose TryExec is missing", "TriedWin", "tried", "", "");
        row("not an application", "SiteWin", "site", "", "");
        row("nothing", "Nope", "nope", "/usr/bin/nope", "");
    }
    void matchWindow()
    {
        QFETCH(QString, resourceClass);
        QFETCH(QString, resourceName);
        QFETCH(QString, executable);
        QFETCH(QString, id);
        QFETCH(QString, name);
        DesktopEntryIndex index;
        const auto match = index.matchWindow(resourceClass, resourceName, executable);
        QCOMPARE(match ? match->id : QString(), id);
        if (match) {
            QCOMPARE(match->name, name);
            QVERIFY(QFile::exists(match->path));
            QCOMPARE(index.entryForPath(match->path), match);
        }
    }

    void entryForPath()
    {
        DesktopEntryIndex index;
        const auto files = index.entryForPath(m_root.filePath("sys1/applications/files.desktop"));
        QVERIFY(files);
        QCOMPARE(files->id, "files.desktop");
        // The file says folder.png; the extension is dropped from a bare icon name. The absolute
        // path below keeps its .svg.
        QCOMPARE(files->iconName, "folder");

        // Outside the tree, and hidden by a higher one: read as they are, without an id.
        QTemporaryDir elsewhere;
        const QString loose = elsewhere.filePath("loose.desktop");
        writeFile(loose,
            "[Desktop Entry]\nType=Application\nName=Loose\nName[de]=Lose\nIcon=/x/loose.svg\n");
        const auto looseEntry = index.entryForPath(loose);
        QVERIFY(looseEntry);
        QCOMPARE(looseEntry->name, "Lose");
        QCOMPARE(looseEntry->iconName, "/x/loose.svg");
        QVERIFY(looseEntry->id.isEmpty());
        // The home entry of the same id is called "My Editor", so "Editor" shows that the file
        // asked for was read, not the one that hides it.
        const auto hidden = index.entryForPath(m_root.filePath("sys1/applications/edit.desktop"));
        QVERIFY(hidden);
        QCOMPARE(hidden->name, "Editor");

        QVERIFY(!index.entryForPath(m_root.filePath("sys2/applications/site.desktop")));
        QVERIFY(!index.entryForPath(elsewhere.filePath("missing.desktop")));
    }

    void rebuildsWhenEntriesAppear()
    {
        DesktopEntryIndex index;
        // These queries come before the writes, so the index has already answered from the old
        // tree and has to notice the change.
        QVERIFY(!index.matchWindow("NewWin", "", ""));
        QVERIFY(index.applicationPathForName("Later").isEmpty());
        write("home", "new.desktop", "New", "Exec=true\nStartupWMClass=NewWin\n");
        // QTRY_COMPARE runs the event loop and asks again until the values agree or the time is
        // up. Until the entry appears, the default DesktopEntry supplies the id.
        QTRY_COMPARE(
            index.matchWindow("NewWin", "", "").value_or(DesktopEntry()).id, "new.desktop");
        // In a subfolder, and in an applications folder that was not there at all.
        write("sys1", "kde/sub.desktop", "Sub", "Exec=true\nStartupWMClass=SubWin\n");
        QTRY_COMPARE(
            index.matchWindow("SubWin", "", "").value_or(DesktopEntry()).id, "kde-sub.desktop");
        write("sys3", "later.desktop", "Later", "Exec=true\n");
        QTRY_COMPARE(index.applicationPathForName("Later"),
            m_root.filePath("sys3/applications/later.desktop"));
    }

private:
    void write(const char* dataDirectory, const QString& relativePath, const QString& name,
        const QByteArray& more, const QByteArray& type = "Application")
    {
        writeFile(
            m_root.filePath(QString::fromLatin1(dataDirectory) + "/applications/" + relativePath),
            "[Desktop Entry]\nType=" + type + "\nName=" + name.toUtf8() + "\n" + more);
    }

    // A failing QVERIFY leaves only this helper, not the test that called it. The file is flushed
    // and closed when it goes out of scope, so callers can read it right away.
    static void writeFile(const QString& path, const QByteArray& text)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_root;
};

QTEST_MAIN(tst_DesktopEntryIndex)
#include "tst_desktopentryindex.moc"
