#include "import/GnomePieReader.h"
#include "import/KandoReader.h"
#include "import/MenuImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString fixture(const QString& name)
{
    return qEnvironmentVariable("ORVEX_FIXTURE_DIR") + QStringLiteral("/import/") + name;
}

// One line an entry, indented by depth: "Kind name = value [icon]".
void render(const ImportedEntry& entry, int depth, QStringList* lines)
{
    static const char* const kinds[] = { "command", "link", "file", "collection" };
    QString line
        = QString(depth * 2, u' ') + QLatin1String(kinds[int(entry.kind)]) + u' ' + entry.name;
    if (!entry.value.isEmpty())
        line += QStringLiteral(" = ") + entry.value;
    if (!entry.iconName.isEmpty())
        line += QStringLiteral(" [") + entry.iconName + u']';
    lines->append(line);
    for (const ImportedEntry& child : entry.children)
        render(child, depth + 1, lines);
}

QStringList rendered(const ImportedMenus& menus)
{
    QStringList lines;
    for (const ImportedEntry& menu : menus.menus)
        render(menu, 0, &lines);
    return lines;
}

} // namespace

class MenuReadersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The "bookmarks" group lists the home folder and GTK's bookmarks.
        QVERIFY(QDir().mkpath(QDir::homePath()));
        QVERIFY(QDir().mkpath(QFileInfo(GnomePieReader::gtkBookmarksFile()).path()));
        QFile bookmarks(GnomePieReader::gtkBookmarksFile());
        QVERIFY(bookmarks.open(QIODevice::WriteOnly));
        bookmarks.write("file:///usr/share/doc Documentation\nfile:///tmp\n"
                        "sftp://example.org/srv Server\n");
    }

    // Every kind of slice and group: what becomes an entry, and what is named as left out.
    void gnomePieEveryKind()
    {
        const ImportedMenus menus = MenuImport::readFile(fixture("gnome-pie-every-kind.conf"));
        QVERIFY2(!menus.failed(), qPrintable(menus.error));
        QCOMPARE(menus.format, QStringLiteral("Gnome-Pie"));
        const QString home = QDir::homePath();
        const QStringList expected {
            "collection Tools [applications-utilities]",
            "  command Terminal = xterm [utilities-terminal]",
            "  command Disk Usage = du -sh [utilities-system-monitor]",
            "  link Debian = https://www.debian.org/ [web-browser]",
            "  file Settings Folder = /etc [folder]",
            "  file Release = /etc/os-release [text-x-generic]",
            "  file Gone = /nonexistent/orvex-import-gone.txt [text-x-generic]",
            "collection More [view-more]",
            "  link Mail = mailto:someone@example.org [mail-send]",
            "collection Places [user-bookmarks]",
            "  file Home = " + home + " [user-home]",
            "  file Documentation = /usr/share/doc",
            "  file tmp = /tmp",
            "  link Server = sftp://example.org/srv",
            "collection Switcher [preferences-system-windows]",
        };
        QCOMPARE(rendered(menus), expected);
        const QStringList leftOut {
            "“Copy” in “Tools”: a key stroke",
            "“More” in “Tools”: it opens the pie “More”, a collection of its own",
            "“Lost” in “Tools”: the pie it opens is not in the file",
            "“Back” in “More”: it opens the pie “Tools”, a collection of its own",
            "“Devices” in “Places”: a list Gnome-Pie fills as it runs",
            "“Clipboard” in “Places”: a list Gnome-Pie fills as it runs",
            "“Window List” in “Switcher”: a list Gnome-Pie fills as it runs",
        };
        QCOMPARE(menus.leftOut, leftOut);
    }

    // The file a fresh Gnome-Pie writes on its first start.
    void gnomePieDefault()
    {
        const ImportedMenus menus = MenuImport::readFile(fixture("gnome-pie-default.conf"));
        QVERIFY2(!menus.failed(), qPrintable(menus.error));
        QStringList names;
        for (const ImportedEntry& menu : menus.menus)
            names.append(menu.name);
        QCOMPARE(names,
            QStringList({ "Multimedia", "Main Menu", "Window", "Alt Tab", "Bookmarks",
                "Applications", "Session" }));
        QCOMPARE(menus.menus.at(5).children.value(0).value, QStringLiteral("vim"));
        // Four media keys, five window keys, and the main menu, windows, devices and session.
        QCOMPARE(menus.leftOut.size(), 13);
    }

    void kandoEveryKind()
    {
        const ImportedMenus menus = MenuImport::readFile(fixture("kando-every-kind.json"));
        QVERIFY2(!menus.failed(), qPrintable(menus.error));
        QCOMPARE(menus.format, QStringLiteral("Kando"));
        const QStringList expected {
            "collection Kando Main [apps]",
            "  command Terminal = /usr/bin/xterm [utilities-terminal]",
            "  command Greeting = echo 'hello from Kando' > /tmp/kando-greeting",
            "  link Kando Site = https://kando.menu/ [web]",
            "  file Settings Folder = /etc [folder]",
            "  file Release = /etc/os-release [description]",
            "  collection Nested [folder_open]",
            "    link Debian = https://www.debian.org/ [web-browser]",
            "collection Second",
            "  file Home = " + QDir::homePath(),
        };
        QCOMPARE(rendered(menus), expected);
        const QStringList leftOut {
            "“Paste” in “Kando Main”: a simulated hotkey",
            "“Hello World” in “Kando Main”: a key macro",
            "“Signature” in “Kando Main”: a text to type",
            "“Other Menu” in “Kando Main”: a redirect to another Kando menu",
            "“Open Settings” in “Second”: an item of the kind “settings”",
        };
        QCOMPARE(menus.leftOut, leftOut);
    }

    // Collections hold no collections: a submenu follows its menu as a collection of its own.
    void submenusBecomeCollectionsOfTheirOwn()
    {
        const ImportedMenus menus = MenuImport::readFile(fixture("kando-every-kind.json"));
        QStringList names;
        for (const ImportedEntry& collection : MenuImport::flattened(menus.menus)) {
            names.append(collection.name);
            for (const ImportedEntry& entry : collection.children)
                QVERIFY(entry.kind != ImportedEntry::Kind::Collection);
        }
        QCOMPARE(names, QStringList({ "Kando Main", "Kando Main › Nested", "Second" }));
    }

    void kandoEarlyNodes()
    {
        const ImportedMenus menus = MenuImport::readFile(fixture("kando-nodes.json"));
        QVERIFY2(!menus.failed(), qPrintable(menus.error));
        QCOMPARE(rendered(menus),
            QStringList({ "collection Early Menu [open_with]",
                "  link Debian = https://www.debian.org/ [web]",
                "  command Listing = ls -l ~ [terminal]" }));
        QVERIFY(menus.leftOut.isEmpty());
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("malformed XML")
            << fixture("gnome-pie-malformed.conf") << "it is not well-formed XML (line 5:";
        QTest::newRow("malformed JSON")
            << fixture("kando-malformed.json") << "it is not valid JSON (";
        QTest::newRow("missing") << fixture("no-such-file.conf") << "there is no such file";
        QTest::newRow("another XML file")
            << QString(ORVEX_SOURCE_DIR "/resources/icons/hicolor/scalable/apps/orvex.svg")
            << "it holds no Gnome-Pie pies";
        QTest::newRow("another JSON file")
            << QStringLiteral("@{\"menu\": []}") << "it holds no Kando menus";
        QTest::newRow("a property list of no items")
            << QStringLiteral("@<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>")
            << "it is a property list but not a list of Orvex items";
        QTest::newRow("neither")
            << QStringLiteral("@[Desktop Entry]\n")
            << "it is neither Gnome-Pie’s pies.conf, Kando’s menus.json nor a list Orvex exported";
    }
    void unreadableFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);
        QTemporaryDir dir;
        if (path.startsWith(u'@')) {
            QFile file(dir.filePath("menu"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(path.mid(1).toUtf8());
            path = file.fileName();
        }
        const ImportedMenus menus = MenuImport::readFile(path);
        QVERIFY2(menus.error.startsWith(error), qPrintable(menus.error));
        QVERIFY(menus.menus.isEmpty());
    }
};

QTEST_GUILESS_MAIN(MenuReadersTest)
#include "tst_menureaders.moc"
