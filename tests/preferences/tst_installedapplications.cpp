/*
 * Tests the list of installed applications and the dialog that picks from it. The table-driven
 * half writes desktop entries into a temporary user and system directory, lists them for a given
 * locale and compares the result as short strings. The other half hands a fixed list straight to
 * the chooser, without touching the disk, and works it by keyboard and mouse. A chooser reports
 * through outcome() and chosenPath(), which are read after it has closed.
 */
#include "preferences/ApplicationChooser.h"
#include "preferences/InstalledApplications.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct EntryFile
{
    int directory; // 0: the user's, of highest precedence; 1: the system's
    QString relativePath;
    QByteArray text;
};

// Builds a minimal valid entry. The extra lines come last and so fall into the same [Desktop
// Entry] group.
QByteArray application(const QByteArray& name, const QByteArray& more = {})
{
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n" + more;
}

// "id|name|icon" for each listed application, to compare and print at once.
QStringList described(const QList<InstalledApplication>& list)
{
    // The path is left out because it lies in a temporary directory whose name changes with each
    // run; the test checks it separately.
    QStringList out;
    for (const InstalledApplication& a : list)
        out << a.id + u'|' + a.name + u'|' + a.iconName;
    return out;
}

} // namespace

// Lets the list travel through a QVariant as a test data column. The macro specializes a Qt
// template, so it stands outside the unnamed namespace and before the first use.
Q_DECLARE_METATYPE(QList<EntryFile>)

class tst_InstalledApplications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsAsApplicationMenusDo_data()
    {
        QTest::addColumn<QList<EntryFile>>("files");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("sorted by name, icon kept, missing icon empty")
            << QList<EntryFile> { { 1, "b.desktop", application("beta", "Icon=beta-icon\n") },
                   { 1, "a.desktop", application("Alpha") } }
            << "C" << QStringList { "a.desktop|Alpha|", "b.desktop|beta|beta-icon" };
        // Both files have the id "edit.desktop"; the one in directory 0 wins and the other is not
        // listed a second time.
        QTest::newRow("the user's entry hides the system's of the same id")
            << QList<EntryFile> { { 0, "edit.desktop", application("My Editor") },
                   { 1, "edit.desktop", application("Editor") } }
            << "C" << QStringList { "edit.desktop|My Editor|" };
        // An entry that is left out still claims its id: the user's NoDisplay or Hidden file
        // suppresses the system's visible one. NoDisplay=false counts as shown.
        QTest::newRow("NoDisplay and Hidden are left out, and hide the system's entry")
            << QList<EntryFile> { { 0, "edit.desktop", application("Editor", "NoDisplay=true\n") },
                   { 0, "mail.desktop", application("Mail", "Hidden=true\n") },
                   { 1, "edit.desktop", application("Editor") },
                   { 1, "mail.desktop", application("Mail") },
                   { 1, "shown.desktop", application("Shown", "NoDisplay=false\n") } }
            << "C" << QStringList { "shown.desktop|Shown|" };
        // "kde/konsole.desktop" gets the id "kde-konsole.desktop". An empty name drops an entry,
        // and the Name of another group is not taken for the application's. The order is by name,
        // not by id: Grouped comes before Konsole although "other-group" sorts after
        // "kde-konsole".
        QTest::newRow("subfolders make the id; links, services and other files are not listed")
            << QList<EntryFile> { { 1, "kde/konsole.desktop", application("Konsole") },
                   { 1, "site.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://x/\n" },
                   { 1, "readme.txt", application("Not an entry") },
                   { 1, "noname.desktop", application("") },
                   { 1, "other-group.desktop",
                       "[Desktop Action new]\nName=New\n[Desktop Entry]\nType=Application\n"
                       "Name=Grouped\n" } }
            << "C"
            << QStringList { "other-group.desktop|Grouped|", "kde-konsole.desktop|Konsole|" };
        // For de_CH.UTF-8 the lookup goes from de_CH to de to the plain key, and for each key on
        // its own: a.desktop takes its name from [de_CH] but its icon from [de]. A French name
        // does not match, so "Web" stays.
        QTest::newRow("localized Name, most specific first, encoding ignored")
            << QList<EntryFile> { { 1, "a.desktop",
                                      application("Files",
                                          "Name[de]=Dateien\nName[de_CH]=Dateie\n"
                                          "Icon[de]=dateien\n") },
                   { 1, "b.desktop", application("Mail", "Name[de]=Post\n") },
                   { 1, "c.desktop", application("Web", "Name[fr]=Toile\n") } }
            << "de_CH.UTF-8"
            << QStringList { "a.desktop|Dateie|dateien", "b.desktop|Post|", "c.desktop|Web|" };
        // The file holds "Two\sWords", where \s is the escape for a space. The second Name line
        // does not replace the first.
        QTest::newRow("escapes in values, comments and the first of repeated keys") << QList<
            EntryFile> {
            { 1, "a.desktop",
                "# a comment\n[Desktop Entry]\nType=Application\nName=Two\\sWords\nName=Later\n" }
        } << "C" << QStringList { "a.desktop|Two Words|" };
    }
    void listsAsApplicationMenusDo()
    {
        QFETCH(QList<EntryFile>, files);
        QFETCH(QString, locale);
        QFETCH(QStringList, expected);
        QTemporaryDir root;
        // The position in this list is EntryFile::directory, and the earlier directory takes
        // precedence.
        const QStringList directories { root.filePath("user"), root.filePath("system") };
        for (const EntryFile& file : files) {
            const QString path = directories.at(file.directory) + u'/' + file.relativePath;
            // Creates the subfolder of an entry such as "kde/konsole.desktop" as well; opening the
            // file would fail without it.
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            // Local to the loop body, so each file is closed and flushed before the directories
            // are listed.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.text);
        }
        const QList<InstalledApplication> listed = InstalledApplications::list(directories, locale);
        QCOMPARE(described(listed), expected);
        for (const InstalledApplication& a : listed)
            QVERIFY2(QFileInfo(a.path).isAbsolute() && QFile::exists(a.path), qPrintable(a.path));
    }

    // The chooser narrows the list as the user types, by name or desktop-file id, and Return
    // takes the best match.
    void chooserSearchesAndChooses()
    {
        const QList<InstalledApplication> apps {
            { "org.gnome.gedit.desktop", "/a/org.gnome.gedit.desktop", "Text Editor", "" },
            { "firefox.desktop", "/a/firefox.desktop", "Firefox", "firefox" },
            { "thunderbird.desktop", "/a/thunderbird.desktop", "Thunderbird", "" },
        };
        ApplicationChooser chooser(apps);
        chooser.setPrompt(QStringLiteral("Blacklist"));
        chooser.show();
        QCOMPARE(chooser.chooseButton()->text(), QStringLiteral("Blacklist"));
        // The chooser keeps the order it is given and does not sort again, which the key presses
        // below rely on.
        QCOMPARE(chooser.shownNames(), (QStringList { "Text Editor", "Firefox", "Thunderbird" }));

        // Upper case typed against "Firefox": the search ignores case.
        QTest::keyClicks(chooser.searchField(), QStringLiteral("FIRE"));
        QCOMPARE(chooser.shownNames(), QStringList { "Firefox" });
        chooser.searchField()->clear();
        // No name contains "gedit"; the match comes from the id "org.gnome.gedit.desktop".
        QTest::keyClicks(chooser.searchField(), QStringLiteral("gedit"));
        QCOMPARE(chooser.shownNames(), QStringList { "Text Editor" });
        chooser.searchField()->clear();
        QTest::keyClicks(chooser.searchField(), QStringLiteral("nothing"));
        QCOMPARE(chooser.shownNames(), QStringList {});
        // With no row left there is nothing to choose, so the button must be disabled.
        QVERIFY(!chooser.chooseButton()->isEnabled());

        chooser.searchField()->clear();
        // All three names contain an "i", which brings back the whole list with its first row
        // current. One Down therefore lands on Firefox, and Return takes that row instead of the
        // first.
        QTest::keyClicks(chooser.searchField(), QStringLiteral("i"));
        QCOMPARE(chooser.shownNames(), (QStringList { "Text Editor", "Firefox", "Thunderbird" }));
        // Down moves through the list while the typing stays in the search field.
        QTest::keyClick(chooser.searchField(), Qt::Key_Down);
        QTest::keyClick(chooser.searchField(), Qt::Key_Return);
        QCOMPARE(chooser.outcome(), ApplicationChooser::Outcome::Application);
        QCOMPARE(chooser.chosenPath(), QStringLiteral("/a/firefox.desktop"));
        QVERIFY(!chooser.isVisible());
    }

    void chooserHandsOverOrCancels()
    {
        const QList<InstalledApplication> apps { { "a.desktop", "/a/a.desktop", "A", "" } };
        ApplicationChooser other(apps);
        other.show();
        // Handing over closes with an outcome of its own and no path, so a caller can tell it from
        // a choice.
        QTest::mouseClick(other.otherButton(), Qt::LeftButton);
        QCOMPARE(other.outcome(), ApplicationChooser::Outcome::Other);
        QVERIFY(other.chosenPath().isEmpty());

        ApplicationChooser cancelled(apps);
        cancelled.show();
        // Escape is sent to the search field, where the user types, and must still close the whole
        // dialog.
        QTest::keyClick(cancelled.searchField(), Qt::Key_Escape);
        QVERIFY(!cancelled.isVisible());
        QCOMPARE(cancelled.outcome(), ApplicationChooser::Outcome::Cancelled);
    }
};

QTEST_MAIN(tst_InstalledApplications)
#include "tst_installedapplications.moc"
