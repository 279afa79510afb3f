// Which program runs a script: its "#!" line, read as the kernel reads one, or /bin/sh.
#include "toolkit/ScriptCommand.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<ScriptCommand>)

class tst_ScriptCommand : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commands_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<std::optional<ScriptCommand>>("command");
        const ScriptCommand sh { "/bin/sh", {} };
        QTest::newRow("plain shell") << "echo hi" << std::optional(sh);
        QTest::newRow("empty") << "" << std::optional(sh);
        QTest::newRow("a comment is no #! line")
            << "# !/usr/bin/python3\necho" << std::optional(sh);
        QTest::newRow("#! later is no #! line") << "\n#!/usr/bin/python3" << std::optional(sh);
        QTest::newRow("interpreter")
            << "#!/bin/bash\necho" << std::optional(ScriptCommand { "/bin/bash", {} });
        QTest::newRow("env and a name")
            << "#!/usr/bin/env python3\nprint(1)"
            << std::optional(ScriptCommand { "/usr/bin/env", { "python3" } });
        QTest::newRow("blanks, tabs and CR")
            << "#! \t/usr/bin/perl  -w  \r\nprint 1"
            << std::optional(ScriptCommand { "/usr/bin/perl", { "-w" } });
        // The kernel hands the rest of the line over as one argument.
        QTest::newRow("rest is one argument")
            << "#!/usr/bin/env -S python3 -u\n"
            << std::optional(ScriptCommand { "/usr/bin/env", { "-S python3 -u" } });
        QTest::newRow("only the line") << "#!/bin/sh" << std::optional(sh);
        QTest::newRow("relative interpreter") << "#!python3\n" << std::optional<ScriptCommand>();
        QTest::newRow("no interpreter") << "#!\necho" << std::optional<ScriptCommand>();
    }
    void commands()
    {
        QFETCH(QString, script);
        QFETCH(std::optional<ScriptCommand>, command);
        const std::optional<ScriptCommand> actual = ScriptCommand::forScript(script);
        QCOMPARE(actual.has_value(), command.has_value());
        if (!command)
            return;
        QCOMPARE(actual->program, command->program);
        QCOMPARE(actual->arguments, command->arguments);
    }
};

QTEST_GUILESS_MAIN(tst_ScriptCommand)
#include "tst_scriptcommand.moc"
