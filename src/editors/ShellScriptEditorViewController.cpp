#include "editors/ShellScriptEditorViewController.h"

#include "editors/ScriptHighlighter.h"
#include "ui_ShellScriptEditorViewController.h"

#include <QShortcut>
#include <QTextDocument>
#include <QTimer>

ShellScriptEditorViewController::ShellScriptEditorViewController(
    const QString& script, const QString& title, const QImage& image, QWidget* parent)
    : QWidget(parent)
    , m_baseScript(script)
    , m_title(title)
    , m_baseImage(image)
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
    m_ui->imageView->setImage(m_baseImage);
    m_ui->textView->setPlainText(ScriptTextEdit::withoutNul(m_baseScript));
    m_ui->messageLabel->hide();
    connect(m_ui->saveButton, &QPushButton::clicked, this,
        &ShellScriptEditorViewController::saveClicked);
    connect(m_ui->discardButton, &QPushButton::clicked, this,
        &ShellScriptEditorViewController::discardClicked);
    connect(m_ui->imageView, &ImageWell::imageDropped, this,
        &ShellScriptEditorViewController::imageDropped);
    connect(m_ui->imageView, &ImageWell::imageRefused, this,
        &ShellScriptEditorViewController::showMessage);
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &ShellScriptEditorViewController::saveClicked);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &ShellScriptEditorViewController::discardClicked);
    // Ctrl+W closes Orvex's windows; closing the sheet discards.
    auto* close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &ShellScriptEditorViewController::discardClicked);
    setFocusProxy(m_ui->textView);
}

void ShellScriptEditorViewController::setScriptEditorFinishHandler(FinishHandler handler)
{
    m_scriptEditorFinishHandler = std::move(handler);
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

void ShellScriptEditorViewController::imageDropped()
{
    m_imageChanged = true;
    m_ui->messageLabel->hide();
}

void ShellScriptEditorViewController::saveClicked()
{
    if (!m_scriptEditorFinishHandler)
        return;
    finish(scriptText(), m_imageChanged ? m_ui->imageView->image() : QImage());
}

void ShellScriptEditorViewController::discardClicked()
{
    if (!m_scriptEditorFinishHandler)
        return;
    finish(m_baseScript, QImage());
}

void ShellScriptEditorViewController::saveBeforeQuit()
{
    saveClicked();
}

void ShellScriptEditorViewController::finish(const QString& script, const QImage& image)
{
    // Told once: the handler closes the sheet, and a second click must not write again.
    const FinishHandler handler = std::exchange(m_scriptEditorFinishHandler, nullptr);
    handler(script, image);
}

void ShellScriptEditorViewController::showMessage(const QString& message)
{
    m_ui->messageLabel->setText(message);
    m_ui->messageLabel->show();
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
    return m_imageChanged || scriptText() != ScriptTextEdit::withoutNul(m_baseScript);
}

QString ShellScriptEditorViewController::titleText() const
{
    return m_ui->titleField->text();
}

QString ShellScriptEditorViewController::message() const
{
    return m_ui->messageLabel->isHidden() ? QString() : m_ui->messageLabel->text();
}

QWidget* ShellScriptEditorViewController::textView() const
{
    return m_ui->textView;
}
