/*
 * Connects the script view, image well, buttons and shortcuts of the script editor to one finish
 * handler. Save hands over the text read back from the document, and discard hands over the
 * opening script untouched. Finish empties the handler before calling it, so an empty handler
 * means the choice has been made and later saves or discards do nothing. Colouring is left to the
 * highlighter of the text view.
 */
#include "editors/ScriptEditorViewController.h"

#include "editors/ScriptHighlighter.h"
#include "ui_ScriptEditorViewController.h"

#include <QShortcut>
#include <QTextDocument>
#include <QTimer>

ScriptEditorViewController::ScriptEditorViewController(
    const QString& script, const QString& title, const QImage& image, QWidget* parent)
    : QWidget(parent)
    , m_baseScript(script)
    , m_title(title)
    , m_baseImage(image)
    , m_ui(std::make_unique<Ui::ScriptEditorViewController>())
{
    awakeFromNib();
}

ScriptEditorViewController::~ScriptEditorViewController() = default;

void ScriptEditorViewController::awakeFromNib()
{
    m_ui->setupUi(this);
    setWindowTitle(m_title);
    m_ui->titleField->setText(m_title);
    m_ui->imageView->setImage(m_baseImage);
    // Only the view gets the text without NUL characters; m_baseScript keeps the script as it was
    // given.
    m_ui->textView->setPlainText(ScriptTextEdit::withoutNul(m_baseScript));
    m_ui->messageLabel->hide();
    connect(
        m_ui->saveButton, &QPushButton::clicked, this, &ScriptEditorViewController::saveClicked);
    connect(m_ui->discardButton, &QPushButton::clicked, this,
        &ScriptEditorViewController::discardClicked);
    connect(
        m_ui->imageView, &ImageWell::imageDropped, this, &ScriptEditorViewController::imageDropped);
    connect(
        m_ui->imageView, &ImageWell::imageRefused, this, &ScriptEditorViewController::showMessage);
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &ScriptEditorViewController::saveClicked);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &ScriptEditorViewController::discardClicked);
    // Ctrl+W closes Orvex's windows; closing the sheet discards.
    auto* close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &ScriptEditorViewController::discardClicked);
    // Lets setFocus on the editor put the cursor in the script text.
    setFocusProxy(m_ui->textView);
}

void ScriptEditorViewController::setScriptEditorFinishHandler(FinishHandler handler)
{
    m_scriptEditorFinishHandler = std::move(handler);
}

void ScriptEditorViewController::refreshColoring()
{
    // Needed only to colour everything anew, since the highlighter follows edits by itself.
    m_ui->textView->highlighter()->rehighlight();
}

void ScriptEditorViewController::tick()
{
    refreshColoring();
    m_updateTimer = nullptr;
}

void ScriptEditorViewController::imageDropped()
{
    m_imageChanged = true;
    // An earlier refusal no longer applies once a drop succeeds. The reverse does not hold: a
    // refused drop leaves m_imageChanged alone, so an image accepted before it is still saved.
    m_ui->messageLabel->hide();
}

void ScriptEditorViewController::saveClicked()
{
    if (!m_scriptEditorFinishHandler)
        return;
    // A null image tells the handler that none was dropped, even when the well shows the opening
    // one.
    finish(scriptText(), m_imageChanged ? m_ui->imageView->image() : QImage());
}

void ScriptEditorViewController::discardClicked()
{
    if (!m_scriptEditorFinishHandler)
        return;
    // Uses the stored script, not the view's text, which has lost any NUL characters and may hold
    // edits.
    finish(m_baseScript, QImage());
}

// No script text is refused, so unlike the link editor this needs no fallback to discard.
void ScriptEditorViewController::saveBeforeQuit()
{
    saveClicked();
}

// Must be called with a handler set, which saveClicked and discardClicked check. Closing the sheet
// calls discardClicked again, and the emptied member ends that second round.
void ScriptEditorViewController::finish(const QString& script, const QImage& image)
{
    // Told once: the handler closes the sheet, and a second click must not write again.
    const FinishHandler handler = std::exchange(m_scriptEditorFinishHandler, nullptr);
    handler(script, image);
}

void ScriptEditorViewController::showMessage(const QString& message)
{
    m_ui->messageLabel->setText(message);
    m_ui->messageLabel->show();
}

QString ScriptEditorViewController::scriptText() const
{
    // The raw text: the plain-text form would turn no-break spaces into spaces.
    QString text = m_ui->textView->document()->toRawText();
    // Raw text divides blocks with U+2029, so lines "a" and "b" arrive joined by that character
    // and need a newline in its place.
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

bool ScriptEditorViewController::hasUnsavedChanges() const
{
    // The opening script is stripped for the comparison because the view never held its NUL
    // characters; otherwise such a script would count as changed before any edit.
    return m_imageChanged || scriptText() != ScriptTextEdit::withoutNul(m_baseScript);
}

QString ScriptEditorViewController::titleText() const
{
    return m_ui->titleField->text();
}

QString ScriptEditorViewController::message() const
{
    // An old text may remain in the hidden label, so it is reported only while the label is not
    // hidden.
    return m_ui->messageLabel->isHidden() ? QString() : m_ui->messageLabel->text();
}

QWidget* ScriptEditorViewController::textView() const
{
    return m_ui->textView;
}
