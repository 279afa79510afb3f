#include "editors/ShellScriptEditorViewController.h"

#include "editors/ScriptHighlighter.h"
#include "ui_ShellScriptEditorViewController.h"

#include <QShortcut>
#include <QTextDocument>
#include <QTimer>

ShellScriptEditorViewController::ShellScriptEditorViewController(
    const QString& script, const QString& title, const QImage& image, QWidget* parent)
    : ItemEditorViewController(script, image, parent)
    , m_title(title)
    , m_ui(std::make_unique<Ui::ShellScriptEditorViewController>())
{
    awakeFromNib();
}

ShellScriptEditorViewController::~ShellScriptEditorViewController() = default;

void ShellScriptEditorViewController::awakeFromNib()
{
    m_ui->setupUi(this);
    setWindowTitle(m_title);
    m_ui->titleField->setText(m_title);
    m_ui->textView->setPlainText(ScriptTextEdit::withoutNul(baseText()));
    connectSharedParts(m_ui->imageView, m_ui->messageLabel, m_ui->discardButton);
    connect(m_ui->saveButton, &QPushButton::clicked, this,
        &ShellScriptEditorViewController::saveClicked);
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &ShellScriptEditorViewController::saveClicked);
    setFocusProxy(m_ui->textView);
}

void ShellScriptEditorViewController::refreshColoring()
{
    m_ui->textView->highlighter()->rehighlight();
}

void ShellScriptEditorViewController::tick()
{
    refreshColoring();
    m_updateTimer = nullptr;
}

void ShellScriptEditorViewController::saveClicked()
{
    if (!awaitsChoice())
        return;
    finish(scriptText(), droppedImage());
}

void ShellScriptEditorViewController::saveBeforeQuit()
{
    saveClicked();
}

QString ShellScriptEditorViewController::scriptText() const
{
    // The raw text: the plain-text form would turn no-break spaces into spaces.
    QString text = m_ui->textView->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

bool ShellScriptEditorViewController::hasUnsavedChanges() const
{
    return imageChanged() || scriptText() != ScriptTextEdit::withoutNul(baseText());
}

QString ShellScriptEditorViewController::titleText() const
{
    return m_ui->titleField->text();
}

QWidget* ShellScriptEditorViewController::textView() const
{
    return m_ui->textView;
}
