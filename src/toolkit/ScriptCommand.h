#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How the toolkit runs a script's text: with the interpreter its first "#!" line names (and
// that line's one optional argument, as the kernel reads it), else with /bin/sh. The script
// itself is handed over as a file, the last argument.
struct ScriptCommand
{
    QString program;
    QStringList arguments;

    // Empty when the "#!" line names no absolute path: there is nothing safe to run then.
    static std::optional<ScriptCommand> forScript(const QString& script);

    bool operator==(const ScriptCommand&) const = default;
};
