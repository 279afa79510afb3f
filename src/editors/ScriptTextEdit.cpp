/*
 * Prepares a plain-text view with a fixed font and palette, attaches a highlighter to its
 * document, and strips NUL characters from text that is pasted or dropped in.
 */
#include "editors/ScriptTextEdit.h"

#include "editors/ScriptColoring.h"
#include "editors/ScriptHighlighter.h"

#include <QMimeData>

ScriptTextEdit::ScriptTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setFont(scriptFont());
    document()->setDefaultFont(scriptFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Text, ScriptColoring::baseColor());
    // Set together with the text colour, since the script colours are fixed and would be hard to
    // read on a dark theme's background.
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    m_highlighter = new ScriptHighlighter(document());
}

QFont ScriptTextEdit::scriptFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFamilies({ QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Liberation Mono"), QStringLiteral("monospace") });
    font.setPixelSize(13);
    return font;
}

QString ScriptTextEdit::withoutNul(QString text)
{
    return text.remove(QChar(u'\0'));
}

void ScriptTextEdit::insertFromMimeData(const QMimeData* source)
{
    // Content without a text form, such as a bare image, inserts nothing.
    if (!source || !source->hasText())
        return;
    insertPlainText(withoutNul(source->text()));
}
