#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

// Where link and script items find their editors. The editors install themselves here; an
// item without an installed editor cannot be edited and its completion never runs.
//
// A runner shows its editor as a modal sheet above the window of `superview` (when there is
// one) and calls finish exactly once, on save with the
// edited text (and a new image, or a null one) and on discard with the text it was given and
// a null image; after finish returns it closes the sheet and ends the modal run.
class ItemEditors
{
public:
    using Finish = std::function<void(const QString& text, const QImage& image)>;
    using LinkEditorRunner = std::function<void(
        QWidget* superview, const QString& urlString, const QImage& image, Finish finish)>;
    using ScriptEditorRunner = std::function<void(QWidget* superview, const QString& script,
        const QString& title, const QImage& image, Finish finish)>;

    static void setLinkEditorRunner(LinkEditorRunner runner);
    static void setScriptEditorRunner(ScriptEditorRunner runner);
    static const LinkEditorRunner& linkEditorRunner();
    static const ScriptEditorRunner& scriptEditorRunner();
};
