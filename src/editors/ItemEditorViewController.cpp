#include "editors/ItemEditorViewController.h"

#include "chrome/Alert.h"
#include "chrome/KTSheetWindow.h"
#include "editors/ImageWell.h"

#include <QAbstractButton>
#include <QLabel>
#include <QShortcut>

namespace {

ItemEditorViewController::CloseChoice askPerson(QWidget* editor)
{
    using Choice = ItemEditorViewController::CloseChoice;
    Alert alert(editor->window());
    alert.setMessageText(ItemEditorViewController::tr("Save the changes?"));
    alert.setInformativeText(
        ItemEditorViewController::tr("What the editor holds differs from what is stored."));
    alert.addButton(ItemEditorViewController::tr("Save"));
    alert.addButton(ItemEditorViewController::tr("Discard"));
    alert.addButton(QStringLiteral("Cancel"));
    switch (alert.runModal()) {
    case Alert::kFirstButtonReturn:
        return Choice::Save;
    case Alert::kFirstButtonReturn + 1:
        return Choice::Discard;
    default:
        return Choice::Cancel;
    }
}

ItemEditorViewController::CloseQuestion& closeQuestion()
{
    static ItemEditorViewController::CloseQuestion question = askPerson;
    return question;
}

} // namespace

void ItemEditorViewController::setCloseQuestion(CloseQuestion question)
{
    closeQuestion() = question ? std::move(question) : askPerson;
}

ItemEditorViewController::ItemEditorViewController(
    const QString& baseText, const QImage& baseImage, QWidget* parent)
    : QWidget(parent)
    , m_baseText(baseText)
    , m_baseImage(baseImage)
{ }

void ItemEditorViewController::connectSharedParts(
    ImageWell* imageWell, QLabel* messageLabel, QAbstractButton* discard)
{
    m_imageWell = imageWell;
    m_messageLabel = messageLabel;
    m_imageWell->setImage(m_baseImage);
    m_messageLabel->hide();
    connect(discard, &QAbstractButton::clicked, this, &ItemEditorViewController::discardClicked);
    connect(m_imageWell, &ImageWell::imageDropped, this, &ItemEditorViewController::imageDropped);
    connect(m_imageWell, &ImageWell::imageRefused, this, &ItemEditorViewController::showMessage);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &ItemEditorViewController::closeRequested);
    // Ctrl+W closes Orvex's windows.
    auto* close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &ItemEditorViewController::closeRequested);
}

void ItemEditorViewController::setFinishHandler(FinishHandler handler)
{
    m_finishHandler = std::move(handler);
}

void ItemEditorViewController::imageDropped()
{
    m_imageChanged = true;
    m_messageLabel->hide();
}

void ItemEditorViewController::discardClicked()
{
    if (!m_finishHandler)
        return;
    finish(m_baseText, QImage());
}

void ItemEditorViewController::closeRequested()
{
    if (!awaitsChoice())
        return;
    if (!hasUnsavedChanges()) {
        discardClicked();
        return;
    }
    switch (closeQuestion()(this)) {
    case CloseChoice::Save:
        saveClicked();
        break;
    case CloseChoice::Discard:
        discardClicked();
        break;
    case CloseChoice::Cancel:
        // The question had the keyboard: the sheet takes it back for the editing to go on.
        if (auto* sheet = qobject_cast<KTSheetWindow*>(window()))
            sheet->bringToFront();
        break;
    }
}

QImage ItemEditorViewController::droppedImage() const
{
    return m_imageChanged ? m_imageWell->image() : QImage();
}

void ItemEditorViewController::finish(const QString& text, const QImage& image)
{
    // Told once: the handler closes the sheet, and a second click must not write again.
    const FinishHandler handler = std::exchange(m_finishHandler, nullptr);
    handler(text, image);
}

void ItemEditorViewController::showMessage(const QString& message)
{
    m_messageLabel->setText(message);
    m_messageLabel->show();
}

QString ItemEditorViewController::message() const
{
    return m_messageLabel->isHidden() ? QString() : m_messageLabel->text();
}
