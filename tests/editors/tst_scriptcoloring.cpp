#include "editors/ScriptColoring.h"

#include <QTest>

namespace {

// One letter per character: '.' uncoloured, 'r' reserved word, 'q' quoted or digit,
// 'c' comment. Lines are coloured in turn, each starting with the state the last one left.
QString paint(const QString& text)
{
    QStringList lines;
    char16_t openQuote = 0;
    for (const QString& line : text.split(u'\n')) {
        QString row(line.size(), u'.');
        const ScriptColoring::Line coloured = ScriptColoring::colorLine(line, openQuote);
        for (const ScriptColoring::Range& range : coloured.ranges) {
            const QChar mark = range.kind == ScriptColoring::Kind::Reserved ? u'r'
                : range.kind == ScriptColoring::Kind::Quoted                ? u'q'
                                                                            : u'c';
            for (qsizetype i = range.start; i < range.start + range.length; ++i)
                row[i] = mark;
        }
        lines.append(row);
        openQuote = coloured.openQuoteAtEnd;
    }
    return lines.join(u'\n');
}

} // namespace

class tst_ScriptColoring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("words and digits") << "Set x to 5"
                                          << "rrr......q"; // "to" is no shell word
        QTest::newRow("words match whole") << "settings install download test-x /bin/test"
                                           << "..........................................";
        QTest::newRow("words beside operators") << "if x;then cd ..;fi"
                                                << "rr...rrrr.rr....rr";
        QTest::newRow("word inside a word") << "upset"
                                            << ".....";
        QTest::newRow("after a tab") << "\tfi"
                                     << ".rr";
        QTest::newRow("two words overlap") << "done"
                                           << "rrrr"; // "do" and "done"
        QTest::newRow("digits inside words") << "x2y"
                                             << ".q.";
        QTest::newRow("unicode digit") << u"a\u0663"_qs << ".q";
        QTest::newRow("string with word and digit") << "echo \"if 1\""
                                                    << "rrrr.qqqqqq";
        QTest::newRow("backslash does not escape a quote") << "\"a\\\"b\""
                                                           << "qqqq.q";
        QTest::newRow("hash inside a string") << "'a#b' x"
                                              << "qqqqq..";
        QTest::newRow("comment colours words and digits") << "x # if 1"
                                                          << "..cccccc";
        QTest::newRow("a quote inside a comment opens nothing") << "# don't\nif x"
                                                                << "ccccccc\nrr..";
        QTest::newRow("a string closes with the quote that opened it")
            << "echo \"it's\" fi 'say \"hi\"' 2"
            << "rrrr.qqqqqq.rr.qqqqqqqqqq.q";
        QTest::newRow("a string over lines closes with its own quote") << "echo 'a\n\"b' fi"
                                                                       << "rrrr.qq\nqqq.rr";
        QTest::newRow("unterminated string runs on") << "echo \"abc\nfi"
                                                     << "rrrr.qqqq\nqq";
        QTest::newRow("comment ends at the line") << "# x\nfi"
                                                  << "ccc\nrr";
        QTest::newRow("upper-case words") << "IF X"
                                          << "rr..";
    }

    void colours()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(paint(text), expected);
    }

    void colours_are_the_editors()
    {
        // QColor equality compares the colour spec as well as the stored channels, so the same
        // shade built as HSV would fail here.
        QCOMPARE(
            ScriptColoring::color(ScriptColoring::Kind::Reserved), QColor::fromRgbF(0.5, 0.0, 0.5));
        QCOMPARE(
            ScriptColoring::color(ScriptColoring::Kind::Quoted), QColor::fromRgbF(0.0, 0.0, 1.0));
        QCOMPARE(
            ScriptColoring::color(ScriptColoring::Kind::Comment), QColor::fromRgbF(0.0, 0.75, 0.0));
        QCOMPARE(ScriptColoring::baseColor(), QColor(Qt::black));
    }
};

QTEST_APPLESS_MAIN(tst_ScriptColoring)
#include "tst_scriptcoloring.moc"
