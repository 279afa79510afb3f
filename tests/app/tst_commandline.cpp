#include "app/CommandLine.h"

#include <QTest>

class CommandLineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error"); // a part of it; empty: understood
        QTest::addColumn<QString>("flags"); // h(elp) v(ersion) s(how-ring)
        QTest::addColumn<QStringList>("urls");

        const QString url = QStringLiteral("orvex-com:abc");
        QTest::newRow("nothing") << QStringList() << QString() << "" << QStringList();
        QTest::newRow("a URL") << QStringList { url } << QString() << "" << QStringList { url };
        QTest::newRow("-h is --help") << QStringList { "-h" } << QString() << "h" << QStringList();
        QTest::newRow("--help") << QStringList { "--help" } << QString() << "h" << QStringList();
        QTest::newRow("together") << QStringList { "--version", "-h", "--show-ring", url }
                                  << QString() << "hvs" << QStringList { url };
        QTest::newRow("repeated") << QStringList { "--show-ring", "--show-ring" } << QString()
                                  << "s" << QStringList();
        QTest::newRow("after --") << QStringList { "--show-ring", "--", "--help", "-" } << QString()
                                  << "s" << QStringList { "--help", "-" };
        QTest::newRow("unknown long")
            << QStringList { "--show-ring", "--frobnicate" } << "unknown option '--frobnicate'"
            << "s" << QStringList();
        QTest::newRow("unknown short") << QStringList { "-x", url } << "unknown option '-x'"
                                       << "" << QStringList();
        QTest::newRow("short spelled long") << QStringList { "--h" } << "unknown option '--h'"
                                            << "" << QStringList();
        QTest::newRow("long spelled short") << QStringList { "-help" } << "unknown option '-help'"
                                            << "" << QStringList();
        QTest::newRow("a lone dash") << QStringList { "-" } << "unknown option '-'"
                                     << "" << QStringList();
        QTest::newRow("a value for a flag")
            << QStringList { "--show-ring=yes" } << "'--show-ring' takes no value"
            << "" << QStringList();
        QTest::newRow("a prefix") << QStringList { "--show" } << "unknown option '--show'"
                                  << "" << QStringList();
    }

    void parses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(QString, flags);
        QFETCH(QStringList, urls);
        arguments.prepend(QStringLiteral("/usr/bin/orvex"));
        const CommandLine line = CommandLine::parse(arguments);
        if (error.isEmpty())
            QCOMPARE(line.error, QString());
        else
            QVERIFY2(line.error.contains(error), qPrintable(line.error));
        QCOMPARE(line.help, flags.contains(u'h'));
        QCOMPARE(line.version, flags.contains(u'v'));
        QCOMPARE(line.showRing, flags.contains(u's'));
        if (error.isEmpty())
            QCOMPARE(line.urls, urls);
    }

    void onlyPrintingOptionsAreAnsweredWithoutAnOrvex_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("answeredHere");
        QTest::newRow("help and version") << QStringList { "-h", "--version" } << true;
        QTest::newRow("help and a URL") << QStringList { "--help", "orvex-com:" } << false;
        QTest::newRow("version and the ring")
            << QStringList { "--version", "--show-ring" } << false;
        QTest::newRow("nothing") << QStringList() << false;
        QTest::newRow("not understood") << QStringList { "--help", "--nope" } << false;
        QTest::newRow("help and an import") << QStringList { "-h", "--import", "f" } << false;
    }

    // The file options take their value as the next argument or after "=".
    void fileOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("importFile");
        QTest::addColumn<QString>("exportFile");
        QTest::addColumn<QString>("error");
        QTest::newRow("import") << QStringList { "--import", "pies.conf" } << "pies.conf" << ""
                                << "";
        QTest::newRow("both, with =")
            << QStringList { "--import=menus.json", "--export", "ring.plist" } << "menus.json"
            << "ring.plist" << "";
        QTest::newRow("a file named like an option")
            << QStringList { "--export", "--help" } << "" << "--help" << "";
        QTest::newRow("no file") << QStringList { "--import" } << "" << ""
                                 << "option '--import' needs a FILE";
        QTest::newRow("an empty file name") << QStringList { "--export=" } << "" << ""
                                            << "an empty file name";
    }
    void fileOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, importFile);
        QFETCH(QString, exportFile);
        QFETCH(QString, error);
        arguments.prepend(QStringLiteral("orvex"));
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(line.error, error);
        if (error.isEmpty()) {
            QCOMPARE(line.importFile, importFile);
            QCOMPARE(line.exportFile, exportFile);
            QVERIFY(line.worksOnTheList());
            QVERIFY(!line.help);
        }
    }

    void onlyPrintingOptionsAreAnsweredWithoutAnOrvex()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, answeredHere);
        arguments.prepend(QStringLiteral("orvex"));
        QCOMPARE(CommandLine::parse(arguments).isAnsweredHere(), answeredHere);
    }

    void helpListsEveryOption()
    {
        const QString help = CommandLine::helpText();
        for (const char* option : { "-h, --help", "--version", "--show-ring", "--import FILE", "--export FILE", "URL" })
            QVERIFY2(help.contains(QLatin1String(option)), option);
        QVERIFY(CommandLine::usage().startsWith(QLatin1String("Usage: orvex ")));
    }

    void argvIsReadInTheLocalEncoding()
    {
        const char* argv[] = { "orvex", "--show-ring", "orvex-com:caf\xc3\xa9" };
        const CommandLine line = CommandLine::parse(3, argv);
        QVERIFY(line.showRing);
        QCOMPARE(line.urls, QStringList { QStringLiteral("orvex-com:caf\u00e9") });
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
