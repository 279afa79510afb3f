/*
 * Derives the program and arguments for a script from its first line alone; the script text is not
 * run here.
 */
#include "toolkit/ScriptCommand.h"

#include <QRegularExpression>

std::optional<ScriptCommand> ScriptCommand::forScript(const QString& script)
{
    if (!script.startsWith(QLatin1String("#!")))
        return ScriptCommand { QStringLiteral("/bin/sh"), {} };

    QString line = script.mid(2).section(u'\n', 0, 0);
    if (line.endsWith(u'\r'))
        line.chop(1);
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    line = line.trimmed();
    // Splits at the first blank only: "#!/usr/bin/env -S python3 -u" gives "/usr/bin/env" and the
    // single argument "-S python3 -u". A bare "#!" leaves an empty interpreter, which is refused
    // below.
    const qsizetype gap = line.indexOf(blanks);
    const QString interpreter = gap < 0 ? line : line.left(gap);
    const QString argument = gap < 0 ? QString() : line.mid(gap).trimmed();
    // A relative name would depend on the directory the script runs in.
    if (!interpreter.startsWith(u'/'))
        return std::nullopt;
    ScriptCommand command { interpreter, {} };
    if (!argument.isEmpty())
        command.arguments.append(argument);
    return command;
}
