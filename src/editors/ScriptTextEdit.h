#pragma once

#include <QPlainTextEdit>

class ScriptHighlighter;

// The script editor's text view: a monospaced, unwrapped plain-text editor coloured as the
// user types. Pasted text loses NUL characters, which no script interpreter reads and the
// item list cannot store.
class ScriptTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ScriptTextEdit(QWidget* parent = nullptr);

    ScriptHighlighter* highlighter() const { return m_highlighter; }

    static QFont scriptFont();
    static QString withoutNul(QString text);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    ScriptHighlighter* m_highlighter = nullptr;
};
