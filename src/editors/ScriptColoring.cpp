#include "editors/ScriptColoring.h"

#include <vector>

namespace {

// Values index the kinds table in colorLine, so the order of both must match.
enum Paint : unsigned char { None, Reserved, Quoted, Comment };

// What a word continues with: "install" is not "in", "/usr/bin/test" not "test".
bool continuesWord(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u'/';
}

void paintReservedWords(QStringView line, std::vector<Paint>& paint)
{
    for (const QString& word : ScriptColoring::reservedWords()) {
        qsizetype from = 0;
        while (true) {
            const qsizetype at = line.indexOf(word, from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            const qsizetype end = at + word.size();
            if ((at == 0 || !continuesWord(line.at(at - 1)))
                && (end == line.size() || !continuesWord(line.at(end))))
                std::fill(paint.begin() + at, paint.begin() + at + word.size(), Reserved);
            from = at + word.size();
        }
    }
}

char16_t paintStringsAndComments(QStringView line, char16_t openQuote, std::vector<Paint>& paint)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = line.at(i).unicode();
        if (openQuote != 0) {
            paint[i] = Quoted;
            if (c == openQuote)
                openQuote = 0;
        } else if (c == u'"' || c == u'\'') {
            openQuote = c;
            paint[i] = Quoted;
        } else if (c == u'#') {
            std::fill(paint.begin() + i, paint.end(), Comment);
            break;
        } else if (line.at(i).isDigit()) {
            paint[i] = Quoted;
        }
    }
    return openQuote;
}

} // namespace

const QStringList& ScriptColoring::reservedWords()
{
    static const QStringList words { QStringLiteral("if"), QStringLiteral("then"),
        QStringLiteral("else"), QStringLiteral("elif"), QStringLiteral("fi"),
        QStringLiteral("case"), QStringLiteral("esac"), QStringLiteral("for"),
        QStringLiteral("while"), QStringLiteral("until"), QStringLiteral("do"),
        QStringLiteral("done"), QStringLiteral("in"), QStringLiteral("function"),
        QStringLiteral("select"), QStringLiteral("time"), QStringLiteral("echo"),
        QStringLiteral("printf"), QStringLiteral("cd"), QStringLiteral("export"),
        QStringLiteral("local"), QStringLiteral("read"), QStringLiteral("set"),
        QStringLiteral("shift"), QStringLiteral("test"), QStringLiteral("exit"),
        QStringLiteral("return"), QStringLiteral("trap") };
    return words;
}

ScriptColoring::Line ScriptColoring::colorLine(QStringView line, char16_t openQuoteAtStart)
{
    std::vector<Paint> paint(line.size(), None);
    paintReservedWords(line, paint);
    Line result;
    result.openQuoteAtEnd = paintStringsAndComments(line, openQuoteAtStart, paint);

    static constexpr Kind kinds[] = { Kind::Reserved, Kind::Reserved, Kind::Quoted, Kind::Comment };
    for (qsizetype i = 0; i < line.size();) {
        qsizetype end = i + 1;
        while (end < line.size() && paint[end] == paint[i])
            ++end;
        if (paint[i] != None)
            result.ranges.append({ i, end - i, kinds[paint[i]] });
        i = end;
    }
    return result;
}

QColor ScriptColoring::baseColor()
{
    return Qt::black;
}

QColor ScriptColoring::color(Kind kind)
{
    switch (kind) {
    case Kind::Reserved:
        return QColor::fromRgbF(0.5, 0.0, 0.5);
    case Kind::Quoted:
        return QColor::fromRgbF(0.0, 0.0, 1.0);
    case Kind::Comment:
        return QColor::fromRgbF(0.0, 0.75, 0.0);
    }
    return baseColor();
}
