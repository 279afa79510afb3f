#pragma once

#include <QSyntaxHighlighter>

// Applies ScriptColoring to a text document as it is edited. The document recolours only the
// lines an edit touched, and goes on to the next line only while the open-string state
// handed on changes, so typing stays quick in a long script.
class ScriptHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit ScriptHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};
