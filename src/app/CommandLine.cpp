#include "app/CommandLine.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <optional>

namespace {

struct Option
{
    const char* name; // without the leading "--"
    char shortName; // 0 when there is none
    // The value's placeholder for an option that takes one (--name VALUE or --name=VALUE).
    const char* valueName;
    const char* help;
    void (*apply)(CommandLine& line, const QString& value);
};

void setFile(CommandLine& line, QString* file, const QString& value)
{
    if (value.isEmpty())
        line.error = QStringLiteral("an empty file name");
    *file = value;
}

const std::array kOptions = {
    Option { "show-ring", 0, nullptr,
        "show the running orvex's ring at the pointer (hide it when shown)",
        [](CommandLine& line, const QString&) { line.showRing = true; } },
    Option { "import", 0, "FILE",
        "add the menus of Gnome-Pie's pies.conf or Kando's menus.json to the ring",
        [](CommandLine& line, const QString& value) { setFile(line, &line.importFile, value); } },
    Option { "export", 0, "FILE", "write the ring's items to FILE as a property list",
        [](CommandLine& line, const QString& value) { setFile(line, &line.exportFile, value); } },
    Option { "version", 0, nullptr, "print the version and exit",
        [](CommandLine& line, const QString&) { line.version = true; } },
    Option { "help", 'h', nullptr, "print this help and exit",
        [](CommandLine& line, const QString&) { line.help = true; } },
};

const Option* findLong(QStringView name)
{
    for (const Option& option : kOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

const Option* findShort(QChar name)
{
    for (const Option& option : kOptions) {
        if (option.shortName != 0 && name == QLatin1Char(option.shortName))
            return &option;
    }
    return nullptr;
}

QString spelled(const Option& option)
{
    return QStringLiteral("--") + QLatin1String(option.name);
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (optionsEnded || !argument.startsWith(u'-')) {
            line.urls.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const Option* option = nullptr;
        std::optional<QString> attached; // --name=value
        if (argument.startsWith(QLatin1String("--"))) {
            const qsizetype equals = argument.indexOf(u'=');
            option = findLong(QStringView(argument).mid(2, equals < 0 ? -1 : equals - 2));
            if (equals >= 0)
                attached = argument.mid(equals + 1);
        } else if (argument.size() == 2) {
            option = findShort(argument.at(1));
        }
        if (!option) {
            line.error = QStringLiteral("unknown option '%1'").arg(argument);
            return line;
        }
        QString value;
        if (option->valueName) {
            if (attached) {
                value = *attached;
            } else if (i + 1 < arguments.size()) {
                value = arguments.at(++i);
            } else {
                line.error = QStringLiteral("option '%1' needs a %2")
                                 .arg(spelled(*option), QLatin1String(option->valueName));
                return line;
            }
        } else if (attached) {
            line.error = QStringLiteral("option '%1' takes no value").arg(spelled(*option));
            return line;
        }
        option->apply(line, value);
    }
    return line;
}

CommandLine CommandLine::parse(int argc, const char* const* argv)
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return parse(arguments);
}

bool CommandLine::isAnsweredHere() const
{
    return error.isEmpty() && (help || version) && !showRing && !worksOnTheList() && urls.isEmpty();
}

bool CommandLine::worksOnTheList() const
{
    return !importFile.isEmpty() || !exportFile.isEmpty();
}

QString CommandLine::usage()
{
    return QStringLiteral("Usage: orvex [OPTION...] [URL...] (orvex --help lists the options)");
}

QString CommandLine::helpText()
{
    QStringList rows;
    int width = 0;
    for (const Option& option : kOptions) {
        QString names = option.shortName
            ? QStringLiteral("-%1, ").arg(QLatin1Char(option.shortName))
            : QStringLiteral("    ");
        names += spelled(option);
        if (option.valueName)
            names += u' ' + QLatin1String(option.valueName);
        rows.append(names);
        width = std::max(width, int(names.size()));
    }
    QString text = QStringLiteral("Usage: orvex [OPTION...] [URL...]\n"
                                  "A ring launcher for the Linux desktop; see orvex(1).\n\n");
    text += QStringLiteral("  %1  %2\n")
                .arg(QStringLiteral("URL").leftJustified(width),
                    QStringLiteral("an orvex-com: URL, handed to the running orvex"));
    for (size_t i = 0; i < kOptions.size(); ++i)
        text += QStringLiteral("  %1  %2\n")
                    .arg(rows.at(qsizetype(i)).leftJustified(width),
                        QLatin1String(kOptions[i].help));
    return text;
}
