// The script editor on a 1 MB script (offscreen): one typed character in the middle of the
// text, recoloured as it is typed (target: under 2 ms per keystroke), and the first colouring
// of the whole text when the editor opens.
#include "editors/ShellScriptEditorViewController.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <benchmark/benchmark.h>

namespace {

QString megabyteScript()
{
    const QString lines
        = QStringLiteral("#!/bin/sh\n"
                         "# greet every file in the folder, it's quick\n"
                         "for f in *.txt; do\n"
                         "    if test -s \"$f\"; then echo \"$f has 42 lines\"; fi\n"
                         "done\n");
    QString script;
    while (script.size() < 1024 * 1024)
        script += lines;
    return script;
}

void BM_KeystrokeInAMegabyteScript(benchmark::State& state)
{
    ShellScriptEditorViewController editor(megabyteScript(), QStringLiteral("Script - bench"), {});
    editor.resize(ShellScriptEditorViewController::kSheetSize);
    editor.show();
    auto* text = editor.findChild<QPlainTextEdit*>(QStringLiteral("textView"));
    QTextCursor cursor(text->document()->findBlockByNumber(text->document()->blockCount() / 2));
    text->setTextCursor(cursor);
    QApplication::processEvents();
    bool insert = true;
    for (auto _ : state) {
        if (insert)
            QTest::keyClick(text, Qt::Key_Apostrophe);
        else
            QTest::keyClick(text, Qt::Key_Backspace);
        insert = !insert;
    }
}
BENCHMARK(BM_KeystrokeInAMegabyteScript)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenAMegabyteScript(benchmark::State& state)
{
    const QString script = megabyteScript();
    for (auto _ : state) {
        ShellScriptEditorViewController editor(script, QStringLiteral("Script - bench"), {});
        benchmark::DoNotOptimize(editor.scriptText().size());
    }
}
BENCHMARK(BM_OpenAMegabyteScript)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
