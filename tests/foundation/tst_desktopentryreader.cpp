#include "foundation/DesktopEntryReader.h"

#include <QTemporaryDir>
#include <QTest>

// What one entry file gives, beyond what the installed-applications listing shows.
class tst_DesktopEntryReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheKeysWindowMatchingUses()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.desktop");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The second group repeats StartupWMClass with another value, which must not replace the
        // one from the main group. In the file the option reads --new\sdoc, and the \s has to
        // become a space before the split, giving "--new" and "doc" as two arguments.
        file.write("[Desktop Entry]\nType=Application\nName=Viewer\nName[de]=Betrachter\n"
                   "Icon=viewer.png\nExec=\"/opt/My Viewer/bin/view\" --new\\sdoc %F\n"
                   "TryExec=view\nStartupWMClass=ViewerMain\nNoDisplay=true\n"
                   "[Desktop Action x]\nStartupWMClass=Other\n");
        // Closing flushes the buffered text to disk, so the reader finds the complete file when it
        // opens the path.
        file.close();
        // Keys are given from most to least specific. The file has no Name[de_DE], so the lookup
        // falls back to Name[de] before the plain Name.
        const auto entry = DesktopEntryReader::read(path, { "de_DE", "de" });
        QVERIFY(entry);
        QCOMPARE(entry->path, path);
        QVERIFY(entry->id.isEmpty());
        QVERIFY(entry->isApplication());
        QCOMPARE(entry->name, "Betrachter");
        QCOMPARE(entry->iconName, "viewer"); // a theme name without the file suffix
        QCOMPARE(entry->tryExec, "view");
        QCOMPARE(entry->startupWmClass, "ViewerMain");
        QVERIFY(entry->noDisplay && !entry->hidden);
        QCOMPARE(DesktopEntryReader::arguments(entry->exec),
            (QStringList { "/opt/My Viewer/bin/view", "--new", "doc", "%F" }));

        QVERIFY(!DesktopEntryReader::read(dir.filePath("missing.desktop"), {}));
        // A directory exists but is no entry file, so it gives the same absent result as a missing
        // path.
        QVERIFY(!DesktopEntryReader::read(dir.path(), {}));
    }

    void localizedNames_data()
    {
        QTest::addColumn<QByteArray>("names");
        QTest::addColumn<QString>("name");
        QTest::newRow("most specific first")
            << QByteArray("Name[de]=Betrachter\nName[de_DE]=Bild\n") << "Bild";
        QTest::newRow("empty value falls back to the next locale")
            << QByteArray("Name[de_DE]=\nName[de]=Betrachter\n") << "Betrachter";
        QTest::newRow("empty value falls back to Name") << QByteArray("Name[de]=\n") << "Viewer";
        QTest::newRow("other language") << QByteArray("Name[fr]=Visionneuse\n") << "Viewer";
    }
    void localizedNames()
    {
        QFETCH(QByteArray, names);
        QFETCH(QString, name);
        QTemporaryDir dir;
        QFile file(dir.filePath("a.desktop"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Viewer\n" + names + "Exec=view\n");
        file.close();
        const auto entry = DesktopEntryReader::read(file.fileName(), { "de_DE", "de" });
        QVERIFY(entry);
        QCOMPARE(entry->name, name);
    }

    void executableOf_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QString>("executable");
        QTest::newRow("path and field code") << "/usr/bin/foo %U"
                                             << "foo";
        QTest::newRow("through env") << "env FOO=1 /usr/bin/foo %U"
                                     << "foo";
        // The -u option takes DISPLAY as its value, so both are passed over along with the
        // assignment. Skipping just the option would report DISPLAY as the program.
        QTest::newRow("env with options") << "/usr/bin/env -u DISPLAY BAR=2 bar"
                                          << "bar";
        QTest::newRow("quoted with spaces") << "\"/opt/My App/run me\" --x"
                                            << "run me";
        QTest::newRow("escapes inside quotes") << "\"/opt/a\\\"b\" %f"
                                               << "a\"b";
        QTest::newRow("only assignments") << "env A=1"
                                          << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void executableOf()
    {
        QFETCH(QString, exec);
        QFETCH(QString, executable);
        QCOMPARE(DesktopEntryReader::executableOf(exec), executable);
    }

    void localeKeys_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("keys");
        // The encoding is dropped and the modifier kept. The country outranks the modifier, so
        // sr_YU comes before sr@Latn.
        QTest::newRow("full") << "sr_YU.UTF-8@Latn"
                              << QStringList { "sr_YU@Latn", "sr_YU", "sr@Latn", "sr" };
        QTest::newRow("country") << "de_CH" << QStringList { "de_CH", "de" };
        QTest::newRow("language") << "fr" << QStringList { "fr" };
        QTest::newRow("C") << "C.UTF-8" << QStringList {};
        QTest::newRow("POSIX") << "POSIX" << QStringList {};
    }
    void localeKeys()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, keys);
        QCOMPARE(DesktopEntryReader::localeKeys(locale), keys);
    }
};

QTEST_MAIN(tst_DesktopEntryReader)
#include "tst_desktopentryreader.moc"
