#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QStringView>

// The script editor's colouring, apart from any widget: shell reserved words and common
// built-ins in purple, quote characters, quoted text and digits in blue, "#" comments in green.
//
// Works one line at a time. A comment always ends with its line, so the only state a line
// hands on is the quote of a string still open after it; an edit therefore needs to recolour
// only the lines it touched and the following ones whose opening state it changed.
//
// Rules, for each line:
// - A reserved word is coloured where it stands as a whole word: "install" and "download"
//   colour nothing.
// - Then each character in turn, the first rule that applies: inside a comment green; a quote
//   (" or ') opens a string, which only the same quote closes, both blue; "#" outside a string
//   starts a comment that runs to the end of the line; inside a string blue; a decimal digit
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
        char16_t openQuoteAtEnd = 0; // the quote of the string still open, 0 for none
    };

    static const QStringList& reservedWords();
    static Line colorLine(QStringView line, char16_t openQuoteAtStart);

    static QColor baseColor();
    static QColor color(Kind kind);
};
