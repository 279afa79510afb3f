#include "editors/LinkEditorViewController.h"

#include "foundation/LinkAddress.h"
#include "foundation/Log.h"
#include "ui_LinkEditorViewController.h"

LinkEditorViewController::LinkEditorViewController(
    const QString& link, const QImage& image, QWidget* parent)
    : ItemEditorViewController(link, image, parent)
    , m_ui(std::make_unique<Ui::LinkEditorViewController>())
{
    awakeFromNib();
}

LinkEditorViewController::~LinkEditorViewController() = default;

void LinkEditorViewController::awakeFromNib()
{
    m_ui->setupUi(this);
    m_ui->urlField->setText(baseText());
    connectSharedParts(m_ui->imageView, m_ui->messageLabel, m_ui->discardButton);
    connect(m_ui->saveButton, &QPushButton::clicked, this, &LinkEditorViewController::saveClicked);
    connect(
        m_ui->urlField, &QLineEdit::returnPressed, this, &LinkEditorViewController::saveClicked);
    setFocusProxy(m_ui->urlField);
}

bool LinkEditorViewController::hasUnsavedChanges() const
{
    return imageChanged() || LinkAddress::checkedText(m_ui->urlField->text()) != baseText();
}

void LinkEditorViewController::saveClicked()
{
    if (!awaitsChoice())
        return;
    const QString text = LinkAddress::checkedText(m_ui->urlField->text());
    const QString refusal = LinkAddress::refusal(text);
    if (!refusal.isEmpty()) {
        showMessage(refusal);
        return;
    }
    finish(text, droppedImage());
}

void LinkEditorViewController::saveBeforeQuit()
{
    saveClicked();
    if (!awaitsChoice())
        return;
    ORVEX_LOG() << "quitting with a link address that cannot be saved: the old one is kept";
    discardClicked();
}

QString LinkEditorViewController::urlText() const
{
    return m_ui->urlField->text();
}

void LinkEditorViewController::setUrlText(const QString& text)
{
    m_ui->urlField->setText(text);
}

QImage LinkEditorViewController::shownImage() const
{
    return m_ui->imageView->image();
}
