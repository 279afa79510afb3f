#include "editors/ScriptHighlighter.h"

#include "editors/ScriptColoring.h"

namespace {
constexpr int kStringOpen = 1;
}

ScriptHighlighter::ScriptHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{ }

void ScriptHighlighter::highlightBlock(const QString& text)
{
    const bool stringOpen = previousBlockState() == kStringOpen;
    const ScriptColoring::Line line = ScriptColoring::colorLine(text, stringOpen);
    for (const ScriptColoring::Range& range : line.ranges)
        setFormat(int(range.start), int(range.length), ScriptColoring::color(range.kind));
    setCurrentBlockState(line.stringOpenAtEnd ? kStringOpen : 0);
}
