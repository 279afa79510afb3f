#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QStringView>

// The script editor's colouring, apart from any widget: shell reserved words and common
// built-ins in purple, quote characters, quoted text and digits in blue, "#" comments in green.
//
// Works one line at a time. A comment always ends with its line, so the only state a line
// hands on is whether a string is still open after it; an edit therefore needs to recolour
// only the lines it touched and the following ones whose opening state it changed.
//
// Rules, for each line:
// - A reserved word is coloured where it starts the line or follows a blank; what follows it
//   is not looked at, so "settings" colours its "set".
// - Then each character in turn, the first rule that applies: a quote (" or ') toggles the
//   open string and is blue, also inside a comment; "#" outside a string starts a comment
//   and closes nothing else; inside a comment green; inside a string blue; a decimal digit
//   blue. These colours replace a reserved word's.
class ScriptColoring
{
public:
    enum class Kind { Reserved, Quoted, Comment };

    struct Range
    {
        qsizetype start = 0;
        qsizetype length = 0;
        Kind kind = Kind::Reserved;

        bool operator==(const Range&) const = default;
    };

    struct Line
    {
        QList<Range> ranges;
        bool stringOpenAtEnd = false;
    };

    static const QStringList& reservedWords();
    static Line colorLine(QStringView line, bool stringOpenAtStart);

    static QColor baseColor();
    static QColor color(Kind kind);
};
