#include "editors/EditorRunners.h"

#include "chrome/KTSheetWindowController.h"
#include "editors/LinkEditorViewController.h"
#include "editors/QuitWatch.h"
#include "editors/ShellScriptEditorViewController.h"
#include "items/ItemEditors.h"

namespace {

QWidget* windowOf(QWidget* superview)
{
    return superview ? superview->window() : nullptr;
}

// Shows `editor` in a sheet; the editor's finish closes it, and a sheet closed any other way
// discards. Quitting saves what the editor holds: the user discards on purpose, and
// the list file is written whole (atomically) before Orvex goes.
template<typename Editor>
void runInSheet(Editor* editor, QWidget* superview, const ItemEditors::Finish& finish)
{
    auto* sheet = new KTSheetWindowController(editor, windowOf(superview));
    editor->setFinishHandler([sheet, finish](const QString& text, const QImage& image) {
        finish(text, image);
        sheet->close();
    });
    QObject::connect(sheet, &KTSheetWindowController::windowWillClose, editor,
        [editor] { editor->discardClicked(); });
    new QuitWatch(editor, [editor] { editor->saveBeforeQuit(); });
    sheet->runModal(Editor::kSheetSize, windowOf(superview));
    editor->setFocus();
}

} // namespace

void EditorRunners::install()
{
    ItemEditors::setLinkEditorRunner([](QWidget* superview, const QString& urlString,
                                         const QImage& image, ItemEditors::Finish finish) {
        runInSheet(new LinkEditorViewController(urlString, image), superview, finish);
    });
    ItemEditors::setScriptEditorRunner([](QWidget* superview, const QString& script,
                                           const QString& title, const QImage& image,
                                           ItemEditors::Finish finish) {
        runInSheet(new ShellScriptEditorViewController(script, title, image), superview, finish);
    });
}
